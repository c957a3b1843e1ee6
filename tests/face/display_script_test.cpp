// The script driver reads the digit displays off the face.

#include <gtest/gtest.h>

#include <sstream>

#include "console/headless_script_host.hpp"

namespace kwiba {
namespace {

using Host = HeadlessScriptHost;

// A tick has to draw the glyphs before the command can read them: coins is blank at first and
// shows 1000 one tick later. Underscores stand for blank places.
TEST(DisplayScript, TheDisplayCommandShowsWhatTheGlyphsShow) {
  Host host;
  std::ostringstream out, err;
  ScriptRunner runner(host, out, err);
  // Both set values carry an offset of 4711, so coins 4711 shows 000 and sonderspiele 4736 shows
  // 4736 - 4711 = 25.
  std::istringstream in(
      "until 7\n"
      "display coins\n"
      "tick\n"
      "display coins\n"
      "display muenzspeicher\n"
      "set coins 4711\n"
      "set sonderspiele 4736\n"
      "tick 3\n"
      "display coins\n"
      "display sonderspiele\n");
  EXPECT_EQ(runner.run(in), 0) << err.str();
  EXPECT_EQ(out.str(),
            "coins: ____________\n"
            "coins: ________1000\n"
            "muenzspeicher: 00400\n"
            "coins: _________000\n"
            "sonderspiele: __25\n");
}

}  // namespace
}  // namespace kwiba
