// The take: the blink of the value's lamp, the coin chunks one a tick and back to round_top, the games
// chunks one every five ticks and on into the special-games wait, the owed second value, what the take
// writes, and the values that no ladder hands it.

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "field_changes.hpp"
#include "ladder_visit.hpp"

namespace kwiba {
namespace {

using assets::Ladder;
using testing::changedFields;
using testing::LadderVisit;

using Ticked = std::vector<std::pair<int, std::string>>;  // (tick, sound)
using Paid = std::vector<std::pair<int, int>>;            // (tick, amount)

// standInTheCycle puts a new machine at a take's first step and runTake ticks it to its exit, so
// they are called in that order, once for each case. The lamp tests call only standInTheCycle and
// tick the machine themselves.
class Take : public LadderVisit {
 protected:
  // Ticks count from 0, the tick that runs the take's entry step. A tick that leaves a balance
  // unchanged adds no entry to coins or games.
  struct Run {
    Paid coins, games;
    Ticked sounds;
    // Stays at -1 when neither exit is reached within the 200 ticks of runTake, so the comparison
    // with the expected tick fails.
    int exitTick = -1;
    std::vector<int> exitSteps;  // the steps entered in the exit tick
    std::vector<std::string> written;  // the fields written up to the tick before the exit
  };

  // The state as a cycle leaves it when a take request is seen: every field the take writes shows.
  void standInTheCycle(Ladder side, int value, int owed = 0) {
    freshMachine();
    // A write shows in changedFields only if the value differs afterwards. The fields that the
    // take clears therefore start at 1; had they started at 0, they would be absent from
    // Run::written.
    a().button_risiko = a().button_stop = a().button_start = a().button_teilen = 1;
    a().start_blinken = 1;
    // The request and the counter are not 0 either, so that a take that reset them would add their
    // names to Run::written.
    a().risiko_nehmen = 1;
    a().counter = 7;
    a().risiko_stufe = ladder(side).stageOf(value);
    a().risiko_vorgabe2 = owed;
    a().ultra_sonderspiele = value % 1000 == 1 ? 1 : 0;  // the ultra codes come with the flag set
    // Both balances carry kMoneyBias on top of the amount; muenzspeicherValue and
    // sonderspieleValue give the amount back, here 1000 and 5 before the take pays anything.
    a().muenzspeicher = kMoneyBias + 1000;
    a().sonderspiele = kMoneyBias + 5;
    enterWith(ladder(side).takeStep(), value);
  }

  // Ticks until round_top or the wait; every payment and sound on the way.
  Run runTake() {
    Run r;
    const State start = a();
    // Drops the sounds left from the setup, so that those noted at tick 0 come from the take's
    // entry step.
    soundEvents();
    for (int t = 0; t < 200; ++t) {
      const State last = a();
      m.tick();
      // A payment is the difference to the state before the tick, in which the bias cancels out.
      // Two payments within one tick would show as one sum.
      if (a().muenzspeicher != last.muenzspeicher) r.coins.emplace_back(t, static_cast<int>(a().muenzspeicher - last.muenzspeicher));
      if (a().sonderspiele != last.sonderspiele) r.games.emplace_back(t, static_cast<int>(a().sonderspiele - last.sonderspiele));
      // Collected before the exit is looked for, because the wait's tune already plays in the exit
      // tick and belongs to the expected sounds.
      for (const std::string& s : soundEvents()) r.sounds.emplace_back(t, s);
      if (testing::contains(entered(), steps::round_top) || testing::contains(entered(), steps::special_games_wait)) {
        r.exitTick = t;
        r.exitSteps = entered();
        // Compares with the state before the exit tick, because that tick also runs the first step
        // of round_top or of the wait, whose writes would mix with the take's. A field that
        // changed and changed back does not show.
        r.written = changedFields(start, last);
        break;
      }
    }
    return r;
  }
};

// The fields that every take writes from the state of standInTheCycle.
std::vector<std::string> written(std::vector<std::string> counters) {
  // The tests compare ordered lists, so the names must stand in the order in which changedFields
  // gives them: the counters first, then these five.
  for (const char* f : {"start_blinken", "button_start", "button_stop", "button_risiko", "button_teilen"}) counters.emplace_back(f);
  return counters;
}

// Chunk k falls in tick 5 + k and round_top follows two ticks after the last one. For 370: three
// times 100 leaves 70, three times 20 leaves 10, so seven chunks fall in ticks 6 to 12 and the
// exit in tick 14.
TEST_F(Take, MoneyIsPaidInChunksOf100And20AndTheRestOneATickThenRoundTop) {
  struct Case {
    Ladder side;
    int value, owed;
    std::vector<int> chunks;
    int roundTopTick;
  };
  const Case cases[] = {
      {Ladder::left, 30, 0, {20, 10}, 9},
      {Ladder::left, 70, 0, {20, 20, 20, 10}, 11},
      {Ladder::left, 150, 0, {100, 20, 20, 10}, 11},
      {Ladder::left, 310, 0, {100, 100, 100, 10}, 11},
      {Ladder::right, 40, 0, {20, 20}, 9},
      {Ladder::right, 90, 0, {20, 20, 20, 20, 10}, 12},
      {Ladder::right, 180, 0, {100, 20, 20, 20, 20}, 12},
      {Ladder::right, 370, 0, {100, 100, 100, 20, 20, 20, 10}, 14},
      // 370 on the right with 30 owed: the 30 at once, 4.00 in all, and round_top finds nothing owed.
      {Ladder::right, 370, 30, {100, 100, 100, 20, 20, 20, 10}, 14},
      {Ladder::middle, 50, 0, {20, 20, 10}, 10},
      {Ladder::middle, 100, 0, {100}, 8},
      {Ladder::middle, 200, 0, {100, 100}, 9},
      {Ladder::middle, 400, 0, {100, 100, 100, 100}, 11},
  };
  for (const Case& c : cases) {
    const auto& l = ladder(c.side);
    SCOPED_TRACE(std::string(l.side) + " " + std::to_string(c.value) + " owed " + std::to_string(c.owed));
    standInTheCycle(c.side, c.value, c.owed);
    const Run r = runTake();
    Paid coins;
    Ticked sounds = {{0, "stop"}, {1, "nehmen"}};
    // The owed value is paid whole in the entry step, without a coin sound and ahead of the
    // chunks. With nothing owed the store does not change in tick 0, so no entry is expected.
    if (c.owed) coins.emplace_back(0, c.owed);
    for (std::size_t k = 1; k <= c.chunks.size(); ++k) {
      coins.emplace_back(5 + k, c.chunks[k - 1]);
      sounds.emplace_back(5 + k, "snd_coins");
    }
    EXPECT_EQ(r.coins, coins);
    EXPECT_TRUE(r.games.empty());
    EXPECT_EQ(r.sounds, sounds);
    EXPECT_EQ(r.exitTick, c.roundTopTick);
    EXPECT_EQ(r.exitSteps, (std::vector<int>{l.takeStep() + 19, steps::round_top}));
    EXPECT_EQ(a().muenzspeicherValue(), 1000 + c.owed + c.value);
    // risiko_vorgabe2 is expected only when something was owed: otherwise it is 0 before and
    // after, and no change shows.
    EXPECT_EQ(r.written, written(c.owed ? std::vector<std::string>{"muenzspeicher", "risiko_vorgabe", "risiko_vorgabe2"}
                                         : std::vector<std::string>{"muenzspeicher", "risiko_vorgabe"}));
    EXPECT_EQ(a().risiko_vorgabe, 0);
  }
}

// One game stands for 1000 of the value, and chunk j falls in tick 17 + 5j. The wait begins 8
// ticks after the last chunk on the left and 7 on the others: 5000 on the left pays 4 in tick 22
// and 1 in tick 27, then waits from tick 35.
TEST_F(Take, SpecialGamesArePaidInChunksEveryFiveTicksThenTheWait) {
  struct Case {
    Ladder side;
    int value;
    std::vector<int> chunks;
    int left, waitTick;
  };
  // Builds n chunks of 4 followed by the rest: fours(7, {2}) is 30 games in eight chunks.
  auto fours = [](int n, std::vector<int> rest = {}) {
    std::vector<int> out(static_cast<std::size_t>(n), 4);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
  };
  const Case cases[] = {
      {Ladder::left, 2000, {2}, 0, 30},
      {Ladder::left, 5000, {4, 1}, 0, 35},
      {Ladder::left, 10000, {4, 4, 2}, 0, 40},
      {Ladder::left, 20000, fours(5), 0, 50},
      {Ladder::left, 40000, fours(10), 0, 75},
      {Ladder::left, 40001, fours(10), 1, 75},
      {Ladder::left, 30001, fours(7, {2}), 0, 65},
      {Ladder::right, 3000, {3}, 0, 29},
      {Ladder::right, 6000, {4, 2}, 0, 34},
      {Ladder::right, 12000, {4, 4, 4}, 0, 39},
      {Ladder::right, 25000, fours(6, {1}), 0, 59},
      {Ladder::right, 50000, fours(12, {2}), 0, 89},
      {Ladder::right, 50001, fours(12, {2}), 0, 89},
      {Ladder::right, 30001, fours(7, {2}), 0, 64},
      {Ladder::middle, 4000, {2, 2}, 0, 34},
  };
  for (const Case& c : cases) {
    const auto& l = ladder(c.side);
    SCOPED_TRACE(std::string(l.side) + " " + std::to_string(c.value));
    standInTheCycle(c.side, c.value);
    const Run r = runTake();
    Paid games;
    Ticked sounds = {{0, "stop"}, {1, "nehmen_sonder"}};
    for (std::size_t j = 1; j <= c.chunks.size(); ++j) {
      games.emplace_back(17 + 5 * j, c.chunks[j - 1]);
      sounds.emplace_back(17 + 5 * j, "snd_sonderspiele");
    }
    sounds.emplace_back(c.waitTick, "warten_sonderspiele");
    EXPECT_EQ(r.games, games);
    EXPECT_TRUE(r.coins.empty());
    EXPECT_EQ(r.sounds, sounds);
    EXPECT_EQ(r.exitTick, c.waitTick);
    // The left take runs on into the wait; the others jump there from their last step.
    const std::vector<int> exit = c.side == Ladder::left ? std::vector<int>{steps::special_games_wait}
                                                         : std::vector<int>{l.takeStep() + 27, steps::special_games_wait};
    EXPECT_EQ(r.exitSteps, exit);
    EXPECT_EQ(a().sonderspieleValue(), 5 + std::accumulate(c.chunks.begin(), c.chunks.end(), 0));
    // 40001 goes down by ten chunks of 4000 to 1, which is worth no game and stays. 30001 goes
    // down by seven to 2001, which is paid as 2 games and leaves 0.
    EXPECT_EQ(a().risiko_vorgabe, c.left);
    // The request, the counter, the stage and the ultra flag stay as the take found them.
    EXPECT_EQ(r.written, written({"sonderspiele", "risiko_vorgabe"}));
  }
}

// The side takes leave their own 100-games lamp and the draw plate tafel_mitte_aussp lit; the
// middle take darkens the plate along with its ladder.
TEST_F(Take, TheEntryStepDarkensTheLaddersOwnLampsAndItsThirtyGamesLampOnly) {
  struct Case {
    Ladder side;
    int value;
    const char* litAfter;
  };
  const Case cases[] = {
      {Ladder::left, 310, "r_100m_L r_00_R r_40 r_90 r_180 r_370 r_3s r_6s r_12s r_25s r_50s r_50m r_30m_R r_100_R "
                          "r_00_m r_50_m r_100_m r_200_m r_400_m r_4s_m tafel_mitte_aussp"},
      {Ladder::right, 50001, "r_00_L r_30 r_70 r_150 r_310 r_2s r_5s r_10s r_20s r_40s r_40m r_30m r_100m_L r_100_R "
                             "r_00_m r_50_m r_100_m r_200_m r_400_m r_4s_m tafel_mitte_aussp"},
      {Ladder::middle, 4000, "r_00_L r_30 r_70 r_150 r_310 r_2s r_5s r_10s r_20s r_40s r_40m r_30m r_100m_L "
                             "r_00_R r_40 r_90 r_180 r_370 r_3s r_6s r_12s r_25s r_50s r_50m r_30m_R r_100_R"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ladder(c.side).side);
    standInTheCycle(c.side, c.value);
    // Has to come after standInTheCycle, whose new machine would lose the lamps lit here.
    lightAllLadderLamps();
    m.tick();
    EXPECT_EQ(litLadderLamps(), c.litAfter);
  }
}

TEST_F(Take, TheValuesLampBlinksAfterTheFirstSoundAndStaysLitAfterTheTake) {
  struct Case {
    Ladder side;
    int value;
    const char *sound, *lamp;
  };
  const Case cases[] = {
      {Ladder::left, 30, "nehmen", "r_30"},          {Ladder::left, 310, "nehmen", "r_310"},
      {Ladder::left, 2000, "nehmen_sonder", "r_2s"}, {Ladder::left, 40000, "nehmen_sonder", "r_40s"},
      {Ladder::left, 40001, "nehmen_sonder", "r_40m"}, {Ladder::left, 30001, "nehmen_sonder", "r_30m"},
      {Ladder::right, 370, "nehmen", "r_370"},       {Ladder::right, 50001, "nehmen_sonder", "r_50m"},
      {Ladder::right, 30001, "nehmen_sonder", "r_30m_R"}, {Ladder::middle, 400, "nehmen", "r_400_m"},
      {Ladder::middle, 4000, "nehmen_sonder", "r_4s_m"},
  };
  for (const Case& c : cases) {
    const auto& l = ladder(c.side);
    SCOPED_TRACE(std::string(l.side) + " " + std::to_string(c.value));
    standInTheCycle(c.side, c.value);
    // Only the 100-games lamp lit: no take darkens it.
    lamps_dark(a(), ladders::LampGroup::ladder_lamps_dark);
    // The plate is not in the ladder_lamps_dark group, yet litLadderLamps lists it, so it is
    // switched off by itself.
    a().scene.setLamp(assets::lampId("tafel_mitte_aussp"), false);
    // A negative index stands for a ladder without a 100-games lamp; the expected list of the dark
    // phases is then empty.
    const int hundred = l.lamps().hundred;
    if (hundred >= 0) a().scene.setLamp(hundred, true);
    const std::string dark = hundred >= 0 ? std::string(assets::lamps()[static_cast<std::size_t>(hundred)].name) : "";
    const std::string lit = dark.empty() ? std::string(c.lamp) : std::string(c.lamp) + " " + dark;
    const bool money = c.sound == std::string("nehmen");
    // The first tick is the entry step with its stop, whose sounds are dropped; the second plays
    // the take's sound and lights the lamp for the first time.
    m.tick();
    soundEvents();
    m.tick();
    EXPECT_EQ(soundEvents(), std::vector<std::string>{c.sound});
    EXPECT_EQ(litLadderLamps(), lit);
    // The lamp is lit in odd ticks and dark in even ones. Three lit phases end in tick 5, just
    // before the first coin chunk in tick 6; eight end in tick 15, ahead of the first games chunk
    // in tick 22.
    const int litPhases = money ? 3 : 8;
    for (int t = 2; t < 2 * litPhases; ++t) {
      m.tick();
      EXPECT_EQ(litLadderLamps(), t % 2 == 1 ? lit : dark) << "tick " << t;
    }
    // The money take leaves at round_top, the games take at the wait, whose patterns then take the
    // lamps over: the last tick before it.
    const int end = money ? steps::round_top : (l.takeRunsOnIntoWait ? l.takeStep() + 27 : l.takeStep() + 26);
    while (!tickEnters(end) && a().ticks() < 1000) EXPECT_EQ(litLadderLamps(), lit);
    EXPECT_EQ(litLadderLamps(), lit);
    EXPECT_EQ(a().button_risiko + a().button_stop + a().button_start + a().button_teilen + a().start_blinken, 0);
  }
}

// The bounds belong to the paying ranges: on the left 370 is still paid as coins and 2000 already
// as games, while 371 and 1999 pay nothing and stay in risiko_vorgabe. For the rounding, 2500 pays
// 3 games, and 6499 pays 4 and then 2 for the remaining 2499.
TEST_F(Take, AValueThatNoLadderHandsItIsTakenAsTheStepsStandWithOneWarning) {
  struct Case {
    Ladder side;
    int value;
    const char* warning;
    int exitTick, exitStep, coins, games, left;
  };
  const Case cases[] = {
      {Ladder::left, 1000, "risiko_vorgabe 1000 lies between the left take's coin bound 370 and its games threshold 2000; nothing is paid",
       19, steps::round_top, 0, 0, 1000},
      {Ladder::left, 371, "risiko_vorgabe 371 lies between the left take's coin bound 370 and its games threshold 2000; nothing is paid",
       19, steps::round_top, 0, 0, 371},
      {Ladder::left, 1999, "risiko_vorgabe 1999 lies between the left take's coin bound 370 and its games threshold 2000; nothing is paid",
       19, steps::round_top, 0, 0, 1999},
      {Ladder::right, 2999, "risiko_vorgabe 2999 lies between the right take's coin bound 370 and its games threshold 3000; nothing is paid",
       19, steps::round_top, 0, 0, 2999},
      {Ladder::middle, 401, "risiko_vorgabe 401 lies between the middle take's coin bound 400 and its games threshold 4000; nothing is paid",
       19, steps::round_top, 0, 0, 401},
      {Ladder::left, 0, "risiko_vorgabe 0 is no value that the left take pays; nothing is paid", 19, steps::round_top, 0, 0, 0},
      {Ladder::middle, -50, "risiko_vorgabe -50 is no value that the middle take pays; nothing is paid", 19, steps::round_top, 0, 0, -50},
      // The left coin bound lies above its highest coin rung: 370 is paid as money.
      {Ladder::left, 370, "risiko_vorgabe 370 is no value that the left take is given; it is paid into the coin store as it stands",
       14, steps::round_top, 370, 0, 0},
      {Ladder::middle, 1, "risiko_vorgabe 1 is no value that the middle take is given; it is paid into the coin store as it stands",
       8, steps::round_top, 1, 0, 0},
      {Ladder::left, 50001, "risiko_vorgabe 50001 is no value that the left take is given; it is paid in special games as it stands",
       90, steps::special_games_wait, 0, 50, 0},
      // A rest below a whole chunk counts whole games, halves up.
      {Ladder::left, 2500, "risiko_vorgabe 2500 is no value that the left take is given; it is paid in special games as it stands",
       30, steps::special_games_wait, 0, 3, 0},
      {Ladder::left, 6499, "risiko_vorgabe 6499 is no value that the left take is given; it is paid in special games as it stands",
       35, steps::special_games_wait, 0, 6, 0},
      {Ladder::middle, 30001, "risiko_vorgabe 30001 is no value that the middle take is given; it is paid in special games as it stands",
       99, steps::special_games_wait, 0, 30, 1},
  };
  for (const Case& c : cases) {
    const auto& l = ladder(c.side);
    SCOPED_TRACE(std::string(l.side) + " " + std::to_string(c.value));
    standInTheCycle(c.side, c.value);
    ::testing::internal::CaptureStderr();
    const Run r = runTake();
    // The whole captured text is compared, so a second warning or a repeated one fails the test as
    // well.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string("kwiba: ") + l.names.take.data() + ": " + c.warning + "\n");
    EXPECT_EQ(r.exitTick, c.exitTick);
    EXPECT_TRUE(testing::contains(r.exitSteps, c.exitStep));
    EXPECT_EQ(a().muenzspeicherValue(), 1000 + c.coins);
    EXPECT_EQ(a().sonderspieleValue(), 5 + c.games);
    EXPECT_EQ(a().risiko_vorgabe, c.left);
    // An odd value gives a warning but is no fault: the machine runs on to its usual exit.
    EXPECT_EQ(a().fault(), "");
    EXPECT_FALSE(a().halted());
  }
}

}  // namespace
}  // namespace kwiba
