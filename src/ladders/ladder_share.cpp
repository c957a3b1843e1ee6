// The share: on the four highest special-games rungs of a side ladder the value drops to the rung below,
// the difference is paid into `sonderspiele` one game every five ticks, and the risk cycle goes on at
// the kept rung. It polls nothing; a press cannot cut it short.

#include <string>

#include "ladders/ladder_phases.hpp"
#include "ladders/lamp_groups.hpp"

namespace kwiba::ladders {
namespace {

// Offsets from the share's entry.
constexpr int kLastLit = 9;      // 5 lit and 4 dark phases from offset 1, ending lit
constexpr int kPayLoop = 10;     // five holding steps, then a game
constexpr int kBackToCycle = 16;
constexpr int kGamePaid = 5;     // within the pay loop

void shareEntry(Automat& a, const RiskLadder& l) {
  const Rung* rung = l.rungOf(a.risiko_vorgabe);
  if (!rung || rung->shareKept == 0) {
    // Only a request set from outside play gets here (Share is disabled on such a rung). The request
    // is dropped and nothing else is touched, so a risk result or a take asked for alongside it is
    // still carried out by the cycle's next poll.
    a.warn(l.names.share, "risiko_vorgabe " + std::to_string(a.risiko_vorgabe) + " is no rung of the " + l.side +
                              " ladder that shares; the request is dropped and nothing is paid");
    a.risiko_teilen = 0;
    a.jump(l.redispatchStep());
    return;
  }
  a.stopAllSounds();
  // The automatic risk stays off and the START offer closed for the rest of the visit.
  a.risiko_manuell = 1;
  a.start_blinken_einmal = 1;
  clearRiskRequests(a);
  a.button_teilen = 0;
  a.button_risiko = 0;
  a.button_stop = 0;
  a.risiko_stufe -= 1;
  a.counter = 0;
  a.risiko_vorgabe = rung->shareKept;
  a.tmp = rung->shareGames;
  lamps_dark(a, LampGroup::ladder_own_lamps_dark, l.ladder);
}

void payGame(Automat& a, int loop) {
  if (a.tmp <= 0) return;
  a.sonderspiele += 1;
  a.tmp -= 1;
  a.play(assets::Sound::snd_sonderspiele);
  a.jump(loop);
}

}  // namespace

void install_ladder_share(Program& p, const RiskLadder& l) {
  const Phase share = p.phase(l.names.share, l.shareStep());
  const Phase pay = p.phase(l.names.sharePay, share.step(kPayLoop));

  share.at(0, [&l](Automat& a) { shareEntry(a, l); });
  // The kept rung blinks.
  install_value_blink(share, l, kLastLit, assets::Sound::nehmen_sonder);
  pay.at(kGamePaid, [loop = pay.entry()](Automat& a) { payGame(a, loop); });
  share.at(kBackToCycle, [&l](Automat& a) {
    a.button_risiko = 1;
    a.button_stop = 1;
    a.jump(l.redispatchStep());
  });
}

}  // namespace kwiba::ladders
