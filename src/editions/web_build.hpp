#pragma once
// The build settings of the web edition (CMake: KWIBA_IO, KWIBA_WEB_HOST, KWIBA_DEFAULT_KUNDENID).

#include <string_view>

#ifndef KWIBA_IO
#define KWIBA_IO 2
#endif
#ifndef KWIBA_WEB_HOST
#define KWIBA_WEB_HOST "127.0.0.1:8080"
#endif
#ifndef KWIBA_DEFAULT_KUNDENID
#define KWIBA_DEFAULT_KUNDENID "1000"
#endif

namespace kwiba::web {

// The edition a launch without --edition plays.
inline constexpr int kBuildIo = KWIBA_IO;
// The server HOST[:PORT] of the edition io 1.
inline constexpr std::string_view kFixedHost = KWIBA_WEB_HOST;
// The customer number of a load without one.
inline constexpr std::string_view kDefaultKundenid = KWIBA_DEFAULT_KUNDENID;

}  // namespace kwiba::web
