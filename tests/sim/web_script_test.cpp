// The script commands of the web edition: the windows' texts, the scripted server's replies and the
// requests the machine sent.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/headless_script_host.hpp"

namespace kwiba {
namespace {

// Runs scripts inside the test process, without a shell, and checks the status, the output and the
// error text apart. Each test passes a script and launch parameters to run, which builds a fresh
// host and runner, so no state carries over from one script to the next. Replies are given in the
// script itself, except in the last test, which supplies a server of its own.
struct ScriptRun {
  int status;
  std::string out, err;
};

// With server left null the script's reply command is accepted; a server passed in makes reply an
// error. The caller keeps ownership and can inspect the server afterwards.
ScriptRun run(const std::string& script, LaunchParameters launch, HttpClient* server = nullptr) {
  HeadlessScriptHost host(1, std::move(launch), nullptr, server);
  std::ostringstream out, err;
  ScriptRunner runner(host, out, err);
  std::istringstream in(script);
  const int status = runner.run(in);
  return {status, out.str(), err.str()};
}

const LaunchParameters kWeb{"K 42", "example.test", 0};

TEST(WebScript, ALoadAndASaveThroughTheScriptedServer) {
  // The loaded 1500 reads back from the coins field as 6211, which is 4711 more, yet the save
  // sends coins=1500 again. Listing requests also uses them up, so the second listing in a row
  // prints none.
  const ScriptRun r = run(
      "reply ok daten=1500;;;;12;3;50;100;800;0;2;1;0;0;0;;ok\n"
      "until 16\n"
      "text text_laden\n"
      "get ok_2 coins\n"
      "requests\n"
      "tick 128\n"
      "requests\n"
      "requests\n",
      kWeb);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "text_laden: Spieldaten = ok\n"
            "text_laden: Kunden ID = K 42\n"
            "ok_2=\"ok\"\n"
            "coins=6211\n"
            "request: http://example.test/kwiba/kwiba.php?kundenid=K%2042\n"
            "request: http://example.test/kwiba/kwiba.php?kundenid=K%2042&coins=1500&d1=12&d2=3&d3=50&d4=100&d5=800"
            "&d6=V1.02&d7=0&d8=2&d9=1&d10=0&d11=0&d12=0&sending=ok\n"
            "requests: none\n");
}

// The window shows its own fixed German text, not the reason given to reply.
TEST(WebScript, AFailedRequestAndTheEmptyTextField) {
  const ScriptRun r = run(
      "tick 3\n"
      "text text_fehler\n"
      "reply error Connection refused\n"
      "tick 6\n"
      "text text_laden\n"
      "step\n",
      kWeb);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "text_fehler:\ntext_laden: Error = Server nicht erreichbar!\ntick=9 step=9\n");
}

TEST(WebScript, MistakesAreScriptErrors) {
  const struct {
    const char* script;
    const char* err;
  } cases[] = {
      {"text\n", "line 1: text wants the name of a text field\n"},
      {"tick 3\ntext text_nirgends\n", "line 2: no picture named text_nirgends\n"},
      {"reply\n", "line 1: reply wants ok BODY or error WHY\n"},
      {"reply maybe daten=\n", "line 1: reply wants ok BODY or error WHY\n"},
      {"requests now\n", "line 1: requests takes no arguments\n"},
  };
  for (const auto& c : cases) {
    const ScriptRun r = run(c.script, kWeb);
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_EQ(r.err, c.err) << c.script;
  }
}

// Output from the lines before the failing one is kept, and the refused reply causes no second
// request.
TEST(WebScript, ARealServerTakesNoScriptedReply) {
  headless::ScriptedHttp server;
  const ScriptRun r = run("tick 9\nrequests\nreply ok daten=\n", kWeb, &server);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "request: http://example.test/kwiba/kwiba.php?kundenid=K%2042\n");
  EXPECT_EQ(r.err, "line 3: reply answers only for the scripted server, not a real one\n");
  EXPECT_EQ(server.requests().size(), 1u);
}

}  // namespace
}  // namespace kwiba
