// kwiba-sim's launch options of the web edition.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "../command_output.hpp"

namespace kwiba {
namespace {

// Runs the kwiba-sim program in a real shell and compares all it prints, exit status included.
// Each test hands sim an option string and a script; sim pipes the script into the program and
// shell returns the captured text. Standard error is folded into that text and the status follows
// as a last rc= line, so one string comparison covers messages, replies and status.
std::string shell(const std::string& cmd) { return testing::runCommand(cmd).out; }

// The script is printf's format inside single quotes, so a quote or a percent sign in it would
// change the command. The C++ "\\n" reaches printf as \n and becomes a line break there.
std::string sim(const std::string& options, const std::string& script) {
  return shell("printf '" + script + "' | " + KWIBA_SIM_PATH + " " + options + " 2>&1; echo rc=$?");
}

TEST(WebDriver, TheEditionAndItsServerComeFromTheOptions) {
  EXPECT_EQ(sim("--edition web --scripted-server --hostname example.test:8080 --kundenid 4711",
                "tick 9\\nrequests\\nget io link\\n"),
            "request: http://example.test:8080/kwiba/kwiba.php?kundenid=4711\n"
            "io=0\nlink=\"http://example.test:8080/kwiba/kwiba.php\"\nrc=0\n");
  EXPECT_EQ(sim("--edition local --hostname example.test", "tick 9\\nrequests\\nget io\\n"),
            "requests: none\nio=2\nrc=0\n");
}

TEST(WebDriver, AServerThatIsNoHostEndsTheLoadWithTheFailureWindow) {
  EXPECT_EQ(sim("--edition web --scripted-server --hostname http://example.test/", "tick 9\\ntext text_fehler\\nrequests\\n"),
            "kwiba: boot_defaults: the server \"http://example.test/\" is no host name or IP address with an optional "
            ":PORT; the load fails and nothing is sent\n"
            "text_fehler: Das Laden der Spieldaten ist leider fehlgeschlagen. Der Automat muss neu gestartet werden!\n"
            "requests: none\nrc=0\n");
}

TEST(WebDriver, OptionsThatDoNotGoTogetherAreRefused) {
  const struct {
    const char* options;
    const char* message;
  } cases[] = {
      {"--edition mars", "kwiba-sim: --edition wants local or web, not mars\n"},
      {"--edition web --scripted-server --store /tmp/kwiba-web.store",
       "kwiba-sim: the web edition keeps its state on its server; --store is for the local edition\n"},
      {"--edition local --scripted-server", "kwiba-sim: --scripted-server is for the web edition\n"},
  };
  // The output is the message and rc=2 alone.
  for (const auto& c : cases) EXPECT_EQ(sim(c.options, "step\\n"), std::string(c.message) + "rc=2\n") << c.options;
}

}  // namespace
}  // namespace kwiba
