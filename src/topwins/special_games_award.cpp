// The award loop: every visit of the award step makes the special games held ultra special games and,
// while the value still holds a game, counts four (or the rest) into `sonderspiele` and goes round again,
// five ticks a pass. Below one game it lets play run on into its owner's next step.

#include "topwins/special_games_award.hpp"

#include <tuple>

#include "engine/automat.hpp"

namespace kwiba::topwins {
namespace {

constexpr int kOneGame = 1000;
constexpr int kChunkGames = 4;
constexpr int kChunk = kChunkGames * kOneGame;
// The award step follows the holding steps.
constexpr int kAwardOffset = static_cast<int>(std::tuple_size_v<decltype(AwardCopy::holding)>);

void award(Automat& a, int first) {
  a.ultra_sonderspiele = 1;
  if (a.risiko_vorgabe < kOneGame) return;
  a.play(assets::Sound::snd_sonderspiele);
  if (a.risiko_vorgabe >= kChunk) {
    a.sonderspiele += kChunkGames;
    a.risiko_vorgabe -= kChunk;
  } else {
    // The rest in whole games, halves up: the 2001 of 50001 counts 2.
    a.sonderspiele += (a.risiko_vorgabe + kOneGame / 2) / kOneGame;
    a.risiko_vorgabe = 0;
  }
  a.jump(first);
}

}  // namespace

void install_special_games_award(Program& p, const AwardCopy& copy) {
  const Phase loop = p.phase(copy.phase, copy.first);
  for (std::size_t offset = 0; offset < copy.holding.size(); ++offset)
    if (copy.holding[offset]) loop.at(static_cast<int>(offset), copy.holding[offset]);
  loop.at(kAwardOffset, [first = copy.first](Automat& a) { award(a, first); });
}

}  // namespace kwiba::topwins
