/*
 * Runs a HeadlessMachine against queued server replies and gives tests short ways to read its
 * scene and its recorded requests. start() creates the machine, so it comes before every helper
 * that reaches through m; loadedUntil() does so itself.
 */
#pragma once
// A machine of the web edition whose server is the scripted HTTP client.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/machine.hpp"

namespace kwiba::testing {

class WebMachine : public ::testing::Test {
 public:
  static constexpr const char* kLink = "http://example.test/kwiba/kwiba.php";
  static constexpr const char* kExampleReply = "daten=1500;;;;12;3;50;100;800;0;2;1;0;0;0;;ok";

 protected:

  static LaunchParameters launch(std::optional<std::string> kundenid = "K42",
                                 std::optional<std::string> hostname = "example.test", int io = 0) {
    return {std::move(kundenid), std::move(hostname), io};
  }
  // A second call destroys the earlier machine, so references taken from a() or s() must not be
  // kept across it.
  void start(LaunchParameters l = launch()) { m = std::make_unique<HeadlessMachine>(1, std::move(l)); }
  Automat& a() { return m->automat(); }
  Scene& s() { return m->automat().scene; }
  void reply(std::string body) { m->http.queueReply({true, 200, std::move(body), {}}); }
  void failure(std::string why) { m->http.queueReply({false, 0, {}, std::move(why)}); }
  const std::vector<std::string>& requests() { return m->http.requests(); }
  std::string text(std::string_view window, std::string_view field) {
    return s().text(s().child(s().find(window), field));
  }
  bool shown(std::string_view window) { return s().orderIndex(s().find(window)) < s().order().size(); }
  // Started, answered at once with the example reply, and on until the step.
  void loadedUntil(int step) {
    start();
    reply(kExampleReply);
    // A failed ASSERT leaves only this helper; the calling test runs on after it.
    ASSERT_TRUE(m->runUntil(step, 2000));
  }

  std::unique_ptr<HeadlessMachine> m;
};

}  // namespace kwiba::testing
