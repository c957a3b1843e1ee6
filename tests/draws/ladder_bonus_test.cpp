// The ladder bonus: the buttons it disables, its show of the top rung and the top lamp, and the top
// paid as ultra special games through the ladder's take, on both sides.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "start_draw_fixture.hpp"

namespace kwiba {
namespace {

using LadderBonus = testing::SideDrawTest;

// One ladder side as data. The flags are pointers to members of State, so a single test body sets
// and reads the right field on either side through a().*s.flag. The rungs are named in the order
// in which litLadderLamps lists them, since the expected string is built from them.
struct BonusSide {
  const char* name;
  int entry, riskEntry, take;
  int State::*flag;
  int State::*otherFlag;
  int topValue, topCode;
  const char *topRung, *topLamp;
  std::array<const char*, 8> lowerRungs;  // as the climb leaves them
};

const BonusSide kBonusSides[] = {
    {"left", 685, 232, 325, &State::bonus_links_aktiv, &State::bonus_rechts_aktiv, 40000, 40001, "r_40s", "r_40m",
     {"r_30", "r_70", "r_150", "r_310", "r_2s", "r_5s", "r_10s", "r_20s"}},
    {"right", 1042, 762, 855, &State::bonus_rechts_aktiv, &State::bonus_links_aktiv, 50000, 50001, "r_50s", "r_50m",
     {"r_40", "r_90", "r_180", "r_370", "r_3s", "r_6s", "r_12s", "r_25s"}},
};

TEST_F(LadderBonus, TheEntryPlaysItsSoundOverTheOthersAndDisablesEveryButton) {
  for (const BonusSide& s : kBonusSides)
    for (bool viaRiskEntry : {false, true}) {
      SCOPED_TRACE(std::string(s.name) + (viaRiskEntry ? " from the risk entry" : ""));
      freshMachine();
      a().button_start = a().button_stop = a().button_risiko = a().button_teilen = 1;
      a().*s.flag = 1;
      // With the side's flag set and the top value in hand, the risk entry passes on to the bonus
      // in the same tick, so both steps are expected.
      enterWith(viaRiskEntry ? s.riskEntry : s.entry, s.topValue);
      sounds();
      m.tick();
      EXPECT_EQ(entered(), (viaRiskEntry ? std::vector<int>{s.riskEntry, s.entry} : std::vector<int>{s.entry}));
      EXPECT_EQ(sounds(), std::vector<std::string>{"kwiba_risiko_aus"});
      EXPECT_EQ(buttons(), "start 0 stop 0 risk 0 share 0");
    }
}

// Odd ticks show the top lamp, even ticks the top rung, and the eight lower rungs stay lit
// throughout. In tick 14 the step entry + 14 (699 on the left) jumps to the take at once, and
// 40000 turns into 40001.
TEST_F(LadderBonus, TheTopLampAndTheTopRungTakeTurnsAndTheTopIsPaidAsUltraSpecialGamesInTick14) {
  for (const BonusSide& s : kBonusSides) {
    SCOPED_TRACE(s.name);
    freshMachine();
    a().*s.flag = 1;
    // The other side's flag is set too, to show that the payment clears only its own.
    a().*s.otherFlag = 1;
    a().ultra_sonderspiele = 0;
    std::string lower;
    for (const char* lamp : s.lowerRungs) {
      a().scene.setLamp(assets::lampId(lamp), true);
      lower += std::string(lower.empty() ? "" : " ") + lamp;
    }
    setLamps({s.topRung}, true);
    enterWith(s.entry, s.topValue);
    m.tick();
    // Drops the entry's sound, so the empty list after the loop speaks for ticks 1 to 13 alone.
    sounds();
    for (int t = 1; t <= 13; ++t) {
      m.tick();
      EXPECT_EQ(litLadderLamps(), lower + " " + (t % 2 == 1 ? s.topLamp : s.topRung)) << "tick " << t;
    }
    EXPECT_EQ(sounds(), std::vector<std::string>{});
    EXPECT_EQ(a().*s.flag, 1);
    EXPECT_EQ(a().risiko_vorgabe, s.topValue);
    m.tick();
    EXPECT_EQ(entered(), (std::vector<int>{s.entry + 14, s.take}));
    EXPECT_EQ(a().*s.flag, 0);
    EXPECT_EQ(a().*s.otherFlag, 1);
    EXPECT_EQ(a().risiko_vorgabe, s.topCode);
    EXPECT_EQ(a().ultra_sonderspiele, 1);
  }
}

}  // namespace
}  // namespace kwiba
