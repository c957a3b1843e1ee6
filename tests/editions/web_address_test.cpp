// The server address of the web edition and the edition of a launch.

#include <gtest/gtest.h>

#include "editions/web_address.hpp"
#include "editions/web_build.hpp"

namespace kwiba::web {
namespace {

// Checks how a launch leads to a server address. validServerHost decides which host texts pass,
// serverLink turns an io number and an optional host into the script's link or an empty string,
// and launchIo picks the io number from the edition name and whether a hostname came along.
TEST(WebAddress, OnlyAHostOrAddressWithAnOptionalPortIsAServer) {
  const std::string label63(63, 'a'), label64(64, 'a');
  // Three labels of 63, three points and 61 letters make 253. One more b makes 254 while its label
  // has only 62, so the total length alone decides that case.
  const std::string name253 = label63 + "." + label63 + "." + label63 + "." + std::string(61, 'b');
  const std::string name254 = name253 + "b";
  const struct {
    // A std::string carries its own length, so the case with a null in the middle keeps all three
    // characters.
    std::string host;
    bool valid;
  } cases[] = {
      {"example.test", true},      {"kwiba-server", true},   {"127.0.0.1", true},
      {"127.0.0.1:8080", true},    {"localhost:1", true},    {"localhost:65535", true},
      {"[::1]", true},             {"[::1]:8080", true},     {"[fe80::1:2]", true},
      {"", false},                 {"http://example.test", false}, {"example.test/x", false},
      {"user@example.test", false}, {"exa mple.test", false}, {"example.test:", false},
      {"example.test:0", false},   {"example.test:65536", false},  {"example.test:08", false},
      {"example.test:80:81", false}, {"-example.test", false}, {"example-.test", false},
      {"example..test", false},    {".example.test", false}, {"example.test?x=1", false},
      {"[::1", false},             {"[::1]x", false},        {"[example]", false},
      {"ex%41mple.test", false},   {"example.test#", false}, {std::string("a\0b", 3), false},
      {label63 + ".test", true},   {label64 + ".test", false}, {"x." + label64, false},
      {name253, true},             {name254, false},         {name253 + ":8080", true},
  };
  for (const auto& c : cases) EXPECT_EQ(validServerHost(c.host), c.valid) << c.host;
}

TEST(WebAddress, TheLinkNamesTheServerScriptOrNothing) {
  EXPECT_EQ(serverLink(0, std::string("127.0.0.1:8080")), "http://127.0.0.1:8080/kwiba/kwiba.php");
  // With io 1 the host passed in has no effect.
  EXPECT_EQ(serverLink(1, std::string("ignored.test")), "http://" + std::string(kFixedHost) + "/kwiba/kwiba.php");
  EXPECT_EQ(serverLink(0, std::nullopt), "");
  EXPECT_EQ(serverLink(0, std::string("example.test/evil?x=")), "");
  // With io 2 even a valid host gives no link.
  EXPECT_EQ(serverLink(2, std::string("example.test")), "");
}

TEST(WebAddress, TheLaunchChoosesTheEdition) {
  const struct {
    std::optional<std::string_view> edition;
    bool hostname;
    // Without a value the edition name is refused: the match minds upper case, and an empty name
    // is not the same as none.
    std::optional<int> io;
  } cases[] = {
      {"local", false, 2}, {"local", true, 2}, {"web", true, 0}, {"web", false, 1},
      {"Web", false, std::nullopt}, {"", false, std::nullopt},
      {std::nullopt, false, kBuildIo}, {std::nullopt, true, kBuildIo <= 1 ? 0 : 2},
  };
  for (const auto& c : cases) EXPECT_EQ(launchIo(c.edition, c.hostname), c.io) << c.edition.value_or("(none)");
}

}  // namespace
}  // namespace kwiba::web
