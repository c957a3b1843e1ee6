// `set` on the three money counters: the range that the machine counts exactly in whole cents and games.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/headless_script_host.hpp"

namespace kwiba {
namespace {

TEST(CounterRange, SetRefusesACounterValueBeyondWhatTheMachineCountsExactly) {
  struct Case {
    const char* script;
    const char* out;  // what get prints when the value is taken
    const char* err;
  };
  const Case cases[] = {
      {"set coins 4711\nget coins\n", "coins=4711\n", ""},
      {"set sonderspiele 9007199254740992\nget sonderspiele\n", "sonderspiele=9007199254740992\n", ""},
      {"set muenzspeicher -9007199254740992\nget muenzspeicher\n", "muenzspeicher=-9007199254740992\n", ""},
      {"set muenzspeicher 4711.5\nget muenzspeicher\n", "muenzspeicher=4711.5\n", ""},
      // a negative credit, as a load may bring
      {"set coins -99999\nget coins\n", "coins=-99999\n", ""},
      {"tick\nset coins 1e16\n", "",
       "line 2: coins cannot be 10000000000000000, outside -9007199254740992..9007199254740992 with the bias, "
       "beyond what the machine counts exactly\n"},
      {"set sonderspiele -1e308\n", "",
       "line 1: sonderspiele cannot be -1e+308, outside -9007199254740992..9007199254740992 with the bias, beyond "
       "what the machine counts exactly\n"},
      {"set muenzspeicher 9007199254740994\n", "",
       "line 1: muenzspeicher cannot be 9007199254740994, outside -9007199254740992..9007199254740992 with the bias, "
       "beyond what the machine counts exactly\n"},
      // the other numbers keep the whole range of their kind
      {"set spiele -5\nset risiko_gewonnen 1e308\nget spiele\n", "spiele=-5\n", ""},
  };
  for (const Case& c : cases) {
    HeadlessScriptHost host;
    std::ostringstream out, err;
    std::istringstream in(c.script);
    const int status = ScriptRunner(host, out, err).run(in);
    EXPECT_EQ(status, *c.err ? 2 : 0) << c.script;
    EXPECT_EQ(out.str(), c.out) << c.script;
    EXPECT_EQ(err.str(), c.err) << c.script;
  }
}

}  // namespace
}  // namespace kwiba
