// The take: the value that stands on a ladder is paid out without risk. After a blink of its lamp a money
// value goes into the coin store in chunks of 100, 20 and the rest, one a tick, and play returns to
// round_top; a special-games value goes into `sonderspiele` in chunks of games, one every five ticks,
// and play enters the special-games wait. Nothing cuts a take short: it polls no request.

#include <algorithm>
#include <array>
#include <string>

#include "core/entry_steps.hpp"
#include "ladders/ladder_phases.hpp"
#include "ladders/lamp_groups.hpp"

namespace kwiba::ladders {
namespace {

// Offsets from the take's entry.
constexpr int kFirstLit = 1;
constexpr int kMoneyTest = 5;  // the third lit phase: a money take blinks 3 lit phases, games 8
constexpr int kLastLit = 15;
constexpr int kCoinLoop = 17;   // the games test heads the coin loop
constexpr int kGamesLoop = 20;  // five holding steps, then the games chunk
constexpr int kEnd = 27;        // the right and the middle take jump from here into the wait
// Offsets within the loops.
constexpr int kCoinChunk = 1;
constexpr int kToRoundTop = 2;
constexpr int kGamesChunk = 5;

constexpr std::array<int, 2> kCoinChunks = {100, 20};  // then the rest
constexpr int kOneGame = 1000;

bool moneyTake(const RiskLadder& l, int value) { return value > 0 && value <= l.coinBound; }
bool gamesTake(const RiskLadder& l, int value) { return value >= l.gamesThreshold; }

bool coinRung(const RiskLadder& l, int value) { return std::ranges::find(l.coinRungs, value) != l.coinRungs.end(); }

// What the ladder's own phases and the draws hand to its take: a rung, its top code, and 30001 beside
// a ladder with a 30-games lamp.
bool givenToTake(const RiskLadder& l, int value) {
  return l.rungOf(value) || (l.topCode != 0 && value == l.topCode) ||
         (value == kThirtyGamesCode && l.lamps().thirty >= 0);
}

// Only a value set from outside play gets here. The steps run as they stand; the warning tells what
// they make of the value.
void warnOfValue(Automat& a, const RiskLadder& l) {
  const int value = a.risiko_vorgabe;
  if (givenToTake(l, value)) return;
  const std::string head = "risiko_vorgabe " + std::to_string(value);
  const std::string take = std::string("the ") + l.side + " take";
  if (value > 0 && !moneyTake(l, value) && !gamesTake(l, value))
    a.warn(l.names.take, head + " lies between " + take + "'s coin bound " + std::to_string(l.coinBound) +
                             " and its games threshold " + std::to_string(l.gamesThreshold) + "; nothing is paid");
  else if (value <= 0)
    a.warn(l.names.take, head + " is no value that " + take + " pays; nothing is paid");
  else
    a.warn(l.names.take, head + " is no value that " + take + " is given; it is paid " +
                             (moneyTake(l, value) ? "into the coin store" : "in special games") + " as it stands");
}

void takeEntry(Automat& a, const RiskLadder& l) {
  warnOfValue(a, l);
  a.stopAllSounds();
  a.setButtons({.start = 0, .stop = 0, .risiko = 0, .teilen = 0});
  a.start_blinken = 0;
  // A second value owed goes into the coin store in one piece.
  if (a.risiko_vorgabe2 > 0) {
    a.muenzspeicher += a.risiko_vorgabe2;
    a.risiko_vorgabe2 = 0;
  }
  lamps_dark(a, LampGroup::ladder_take_lamps_dark, l.ladder);
}

void coinChunk(Automat& a, const RiskLadder& l, int loop) {
  const int value = a.risiko_vorgabe;
  if (!moneyTake(l, value)) return;
  a.play(assets::Sound::snd_coins);
  int chunk = value;
  for (int c : kCoinChunks)
    if (value >= c) {
      chunk = c;
      break;
    }
  a.muenzspeicher += chunk;
  a.risiko_vorgabe -= chunk;
  a.jump(loop);
}

void gamesChunk(Automat& a, const RiskLadder& l, int loop) {
  const int value = a.risiko_vorgabe;
  if (value < kOneGame) return;
  a.play(assets::Sound::snd_sonderspiele);
  if (value >= l.chunkGames * kOneGame) {
    a.sonderspiele += l.chunkGames;
    a.risiko_vorgabe -= l.chunkGames * kOneGame;
  } else {
    // The rest in whole games, halves up: the 2001 left of 30001 and 50001 counts 2.
    a.sonderspiele += (value + kOneGame / 2) / kOneGame;
    a.risiko_vorgabe = 0;
  }
  a.jump(loop);
}

}  // namespace

void install_ladder_take(Program& p, const RiskLadder& l) {
  const Phase take = p.phase(l.names.take, l.takeStep());
  const Phase coins = p.phase(l.names.takeCoins, take.step(kCoinLoop));
  const Phase games = p.phase(l.names.takeGames, take.step(kGamesLoop));

  take.at(0, [&l](Automat& a) { takeEntry(a, l); });
  take.at(kFirstLit, [&l](Automat& a) {
    a.play(coinRung(l, a.risiko_vorgabe) ? assets::Sound::nehmen : assets::Sound::nehmen_sonder);
    lightValue(a, l);
  });
  for (int offset = kFirstLit + 1; offset <= kLastLit; ++offset) {
    if (offset % 2 == 0) {
      take.at(offset, [&l](Automat& a) { lamps_dark(a, LampGroup::ladder_take_lamps_dark, l.ladder); });
    } else if (offset == kMoneyTest) {
      take.at(offset, [&l, to = coins.entry()](Automat& a) {
        lightValue(a, l);
        if (moneyTake(l, a.risiko_vorgabe)) a.jump(to);
      });
    } else {
      take.at(offset, [&l](Automat& a) { lightValue(a, l); });
    }
  }

  coins.at(0, [&l, to = games.entry()](Automat& a) {
    if (gamesTake(l, a.risiko_vorgabe)) a.jump(to);
  });
  coins.at(kCoinChunk, [&l, loop = coins.entry()](Automat& a) { coinChunk(a, l, loop); });
  coins.at(kToRoundTop, [](Automat& a) { a.jump(steps::round_top); });

  games.at(kGamesChunk, [&l, loop = games.entry()](Automat& a) { gamesChunk(a, l, loop); });
  // The left take lies right before the wait and runs on into it.
  if (!l.takeRunsOnIntoWait) take.at(kEnd, [](Automat& a) { a.jump(steps::special_games_wait); });
}

}  // namespace kwiba::ladders
