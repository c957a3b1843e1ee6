#pragma once
#include <array>
#include <string_view>

namespace kwiba::assets {

// The machine's 42 library sounds in the order in which step 1 makes their pairs.
enum class Sound : int {
  walzenstep, sonderspiele_win_4euro, vollbild_krone_s, jackpot_erhoehen, jackpot_win_101010,
  warten_ausspielung_gross, aussp_gross, spielpause_warnung, kwiba_risiko_50g, kwiba_risiko_aus,
  START_melodie, START_ausspielung, treffer, warten_sonderspiele, snd_sonderspiele, walzen_stop,
  walzen_start, snd_coins, win, verloren, nehmen_sonder, nehmen, aussp_unten, aussp_unten_treffer,
  risiko_1_30, risiko_1_30b, risiko_2_70, risiko_2_70b, risiko_3_150, risiko_3_150b,
  risiko_4_310, risiko_4_310b, risiko_5_2000, risiko_5_2000b, risiko_6_5000, risiko_6_5000b,
  risiko_7_10000, risiko_7_10000b, risiko_8_20000, risiko_8_20000b, risiko_9_40000, risiko_9_40000b,
};

constexpr int kSoundCount = 42;

extern const std::array<std::string_view, kSoundCount> kSoundNames;

constexpr std::string_view soundName(Sound s) { return kSoundNames[static_cast<int>(s)]; }

// Rung sound n (1..9), or its second sound when second is set.
constexpr Sound rungSound(int rung, bool second) {
  return static_cast<Sound>(static_cast<int>(Sound::risiko_1_30) + 2 * (rung - 1) + (second ? 1 : 0));
}

}  // namespace kwiba::assets
