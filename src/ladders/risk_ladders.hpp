#pragma once
// The three risk ladders as data. The left and the right ladder are one machine run on two records, and
// the middle ladder is the same machine on a shorter record of its own: the phases (climb, risk entry
// and cycle, win, loss, share, take) are written once and installed for each record.
//
// Every step of a ladder lies at a fixed distance from its risk entry, so one risk entry and the number
// of rungs place them all (the step layout below).

#include <array>
#include <string_view>

#include "assets/ladder_lamps.hpp"
#include "assets/sounds.hpp"
#include "engine/state.hpp"

namespace kwiba::ladders {

using assets::Ladder;

struct Rung {
  int value;            // its code in `risiko_vorgabe`
  int winResult;        // the value after a won risk; 1 on the top rung: the top code follows the blink
  double riskAbove;     // the automatic risk acts while the ladder's level field is greater
  int shareEnable;      // written into `button_teilen` whenever the cycle picks the rung
  int shareKept;        // a share: the value kept (0: the rung is not shared) ...
  int shareGames;       // ... and the special games paid at once
};

constexpr double kNeverRisked = 1e9;  // above every level the Risk buttons can set

// The step layout, the same on every ladder.
constexpr int kClimbRungSteps = 4;  // a rung of the climb: its lamp, and three steps later its check
constexpr int kUpHalfSteps = 5;     // a rung's up half of the risk cycle: its opening, three polls, the way down
constexpr int kZeroHalfSteps = 4;   // the zero half, one for all rungs
// The redispatch is followed by the win, the loss, the share and the take: each of the first three spans
// this many steps to the next one's entry, the steps it never plays included (the middle ladder leaves
// the share's span empty).
constexpr int kWinSteps = 12;
constexpr int kLossSteps = 10;
constexpr int kShareSteps = 20;

// The phase names of one ladder; they are the names `until` and the step trace know.
struct PhaseNames {
  std::string_view climb, climbEnd, risk, cycleUp, cycleZero, redispatch, win, loss, share, take;
  // The pay loops inside the share and the take.
  std::string_view sharePay, takeCoins, takeGames;
};

struct RiskLadder {
  Ladder ladder;     // its lamps
  const char* side;  // "left", "right", "middle": for messages
  PhaseNames names;
  int climbEntry;
  int riskEntry;
  int rungCount;
  std::array<Rung, 9> rungs;  // bottom first

  double State::*level;  // the automatic-risk level field (the middle ladder's switch)
  int State::*bonus;     // the bonus flag; none on the middle ladder
  int topCode;           // the won top rung paid as ultra special games (40001, 50001); 0: handed to topExit
  int topExit;           // where the won top rung goes when there is no top code: the big draw
  int startRungValue;    // the START offer rung; 0: no START offer
  int startDraw;         // the START draw that the offer hands the rung to
  int bonusPayout;       // the bonus payout of an armed bonus
  bool shares;           // its cycle polls the share request
  bool starRiskRule;     // while the star risk is armed and no special games are held, wins go to 4000
  bool showsPendingValue;  // its climb lights the left `r_30` while 30 waits in `risiko_vorgabe2`
  // The middle climb leaves through an end step of its own, which jumps to the risk entry; the side
  // climbs' checks jump to the risk entry itself and their top rung falls through into it.
  bool climbHasEndStep;
  // Its climb may be given the code 1 (the big draw is due): the risk entry and the redispatch send it
  // to the win at the top stage.
  bool acceptsTopMarker;
  // In ultra special games a win onto the top rung goes to the take instead of being risked again.
  bool takesTopRungInUltra;

  // The take (all three ladders).
  std::array<int, 4> coinRungs;  // the first sound is `nehmen` for these, `nehmen_sonder` for any other
  int coinBound;                 // a money take for 0 < value <= coinBound
  int gamesThreshold;            // a games take for value >= gamesThreshold
  int chunkGames;                // a full games chunk: this many games, chunkGames x 1000 off the value
  bool takeRunsOnIntoWait;       // the left take holds and runs on into the wait; the others jump there

  // The steps, by their distance from the risk entry.
  int upStep(int stage) const { return riskEntry + 1 + kUpHalfSteps * (stage - 1); }
  int zeroStep() const { return upStep(rungCount + 1); }
  int redispatchStep() const { return zeroStep() + kZeroHalfSteps; }
  int winStep() const { return redispatchStep() + 1; }
  int lossStep() const { return winStep() + kWinSteps; }
  int shareStep() const { return lossStep() + kLossSteps; }
  int takeStep() const { return shareStep() + kShareSteps; }
  // The climb: rung k lights at climbStep(k); a check three steps later may leave for the risk entry.
  int climbStep(int stage) const { return climbEntry + 1 + kClimbRungSteps * (stage - 1); }
  int climbEndStep() const;  // where the checks jump: the middle climb's end step, or the risk entry

  // The star-risk rule acts: the star risk is armed and no special games are held.
  bool starRiskHolds(const State& s) const { return starRiskRule && s.kwiba_risk == 1 && !s.specialGamesHeld(); }

  // The rung whose value equals the value exactly; nullptr for every other value.
  const Rung* rungOf(int value) const;
  int stageOf(int value) const;  // 1..rungCount, or 0
  const Rung& rung(int stage) const { return rungs[static_cast<std::size_t>(stage - 1)]; }
  const Rung& topRung() const { return rung(rungCount); }

  const assets::LadderLamps& lamps() const { return assets::ladderLamps(ladder); }
  // The lamp that stands for a value in the blinks: a rung's lamp, the top lamp for the code 1 and the
  // top code, the 30-games lamp for 30001; -1 for any other value.
  int lampOf(int value) const;
  // The lamp that the up half of a stage lights: the next rung's, or the top lamp above the top rung.
  int nextUpLamp(int stage) const;
};

// The rung sounds, the same for all three ladders.
constexpr assets::Sound upSound(int stage) { return assets::rungSound(stage, false); }
constexpr assets::Sound zeroSound(int stage) { return assets::rungSound(stage, true); }
// The climb lights rung 1 with its zero sound and every further rung with the up sound of the one below.
constexpr assets::Sound climbSound(int stage) {
  return stage == 1 ? assets::rungSound(1, true) : assets::rungSound(stage - 1, false);
}

const RiskLadder& riskLadder(Ladder ladder);

constexpr int kThirtyGamesCode = 30001;  // 30 ultra special games, from the big draw

}  // namespace kwiba::ladders
