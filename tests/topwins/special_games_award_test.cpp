// The award loop: what each value counts, in how many passes and sounds, what it leaves, when play
// reaches the owner's next step, the ultra flag at every visit, and the owner's holding actions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ladders/ladder_fixture.hpp"
#include "topwins/special_games_award.hpp"

namespace kwiba {
namespace {

using testing::contains;
using testing::played;

using SpecialGamesAward = testing::LadderTest;

// The jackpot wins' copies: first step N and the owner's step N + 6.
struct Copy {
  int first, exit;
};
constexpr Copy kCopies[] = {{1366, 1372}, {2008, 2014}};

TEST_F(SpecialGamesAward, CountsFourGamesAPassAndTheRestHalvesUp) {
  struct Case {
    int value;
    int games, sounds, left;
    int ticksFromEntryStep;  // from the owner's step before N to step N + 6
  };
  const Case cases[] = {
      {40001, 40, 10, 1, 57},  {50001, 50, 13, 0, 72},  {100001, 100, 25, 1, 132}, {100000, 100, 25, 0, 132},
      {999, 0, 0, 999, 7},     {1000, 1, 1, 0, 12},     {1499, 1, 1, 0, 12},       {1500, 2, 1, 0, 12},
      {2500, 3, 1, 0, 12},     {3999, 4, 1, 0, 12},     {4000, 4, 1, 0, 12},       {4001, 4, 1, 1, 12},
      {8000, 8, 2, 0, 17},     {2, 0, 0, 2, 7},         {0, 0, 0, 0, 7},           {-4000, 0, 0, -4000, 7},
  };
  constexpr int kHeld = 7;
  for (const Copy& copy : kCopies)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(copy.first) + " with " + std::to_string(c.value));
      a().sonderspiele = kMoneyBias + kHeld;
      a().ultra_sonderspiele = 0;
      enterWith(copy.first, c.value);
      played(m);  // what the case before left
      std::vector<assets::Sound> sounds;
      int visits = 0, tick = 0;
      for (; tick < 200; ++tick) {
        const double before = a().sonderspiele;
        m.tick();
        const bool visit = contains(entered(), copy.first + 5);
        // The owner's step may begin the crown show in the exit tick: its sounds are not the loop's.
        if (!contains(entered(), copy.exit))
          for (assets::Sound s : played(m)) sounds.push_back(s);
        // The games go in at the award step only, and the flag is set at its first visit.
        EXPECT_EQ(a().ultra_sonderspiele, tick >= 5 ? 1 : 0) << "tick " << tick;
        if (!visit) {
          EXPECT_EQ(a().sonderspiele, before) << "tick " << tick;
        } else {
          ++visits;
          EXPECT_EQ(tick, 5 * visits) << "visit " << visits;
          // A pass that counts goes back to N in the same tick; the last one runs on.
          EXPECT_EQ(contains(entered(), copy.first), a().sonderspiele != before);
        }
        if (contains(entered(), copy.exit)) break;
      }
      EXPECT_EQ(tick + 1, c.ticksFromEntryStep);
      EXPECT_EQ(visits, (c.ticksFromEntryStep - 2) / 5);
      EXPECT_EQ(a().sonderspiele, kMoneyBias + kHeld + c.games);
      EXPECT_EQ(sounds, std::vector<assets::Sound>(static_cast<std::size_t>(c.sounds), assets::Sound::snd_sonderspiele));
      EXPECT_EQ(a().risiko_vorgabe, c.left);
      EXPECT_EQ(a().ultra_sonderspiele, 1);
    }
}

TEST_F(SpecialGamesAward, EachSoundIsPlayedOnceAtItsPass) {
  enterWith(1366, 8000);
  ASSERT_TRUE(m.runUntil(1372, 20));
  const auto events = m.sounds.take();
  ASSERT_EQ(events.size(), 2u);
  for (const auto& e : events) EXPECT_EQ(e.times, 1);
}

TEST(SpecialGamesAwardCopy, TheOwnersActionsHoldTheirStepsAndTheAwardStepIsTheSixth) {
  Program p;
  int calls = 0;
  constexpr int kFirst = 600;
  topwins::AwardCopy copy{"a_copy", kFirst, {}};
  copy.holding[1] = [&calls](Automat&) { calls += 1; };
  copy.holding[3] = [&calls](Automat&) { calls += 10; };
  topwins::install_special_games_award(p, copy);
  for (int offset : {0, 2, 4}) EXPECT_EQ(p.action(kFirst + offset), nullptr) << offset;
  for (int offset : {1, 3, 5}) {
    ASSERT_NE(p.action(kFirst + offset), nullptr) << offset;
    EXPECT_EQ(p.phase(kFirst + offset), "a_copy");
  }
  EXPECT_EQ(p.action(kFirst + 6), nullptr);
  // The jump back from the award step lands on N, which holds.
  EXPECT_TRUE(p.covers(kFirst));
  HeadlessMachine m;
  (*p.action(kFirst + 1))(m.automat());
  (*p.action(kFirst + 3))(m.automat());
  EXPECT_EQ(calls, 11);
}

}  // namespace
}  // namespace kwiba
