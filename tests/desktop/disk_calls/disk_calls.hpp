#pragma once
// The system calls that a save of the store file rests on, watched in the process that links this
// library (it stands before the C library, as a preloaded one would): write, fsync and fdatasync,
// close and rename, each on a path under the folder a test names, are recorded and can be failed or
// cut short, as a failing disk would. Calls on other paths, and all calls while nothing is watched,
// go straight to the system.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kwiba::diskcalls {

// From now on the calls under folder are recorded; what was recorded or set before is forgotten.
void watch(const std::filesystem::path& folder);
void stopWatching();
// The calls recorded: "write PATH", "sync PATH" (fsync or fdatasync), "close PATH", "rename FROM TO".
std::vector<std::string> calls();
// The next call of the kind ("write", "sync", "close" or "rename") fails with err. A close frees its
// descriptor all the same, as Linux's does; the others do nothing.
void failNext(std::string_view kind, int err);
// Each write writes at most this many bytes of what it is given.
void writeAtMost(std::size_t bytes);

}  // namespace kwiba::diskcalls
