/*
 * Defines the table of sound names that soundName reads by the number of a Sound.
 */
#include "assets/sounds.hpp"

namespace kwiba::assets {

// The order must match the enum Sound entry by entry. rungSound also counts on the rung pairs
// being adjacent: rung 5 with second set is 24 + 2 * 4 + 1 = 33, "risiko_5_2000b".
const std::array<std::string_view, kSoundCount> kSoundNames = {
    "walzenstep", "sonderspiele_win_4euro", "vollbild_krone_s", "jackpot_erhoehen", "jackpot_win_101010",
    "warten_ausspielung_gross", "aussp_gross", "spielpause_warnung", "kwiba_risiko_50g", "kwiba_risiko_aus",
    "START_melodie", "START_ausspielung", "treffer", "warten_sonderspiele", "snd_sonderspiele", "walzen_stop",
    "walzen_start", "snd_coins", "win", "verloren", "nehmen_sonder", "nehmen", "aussp_unten",
    "aussp_unten_treffer", "risiko_1_30", "risiko_1_30b", "risiko_2_70", "risiko_2_70b", "risiko_3_150",
    "risiko_3_150b", "risiko_4_310", "risiko_4_310b", "risiko_5_2000", "risiko_5_2000b", "risiko_6_5000",
    "risiko_6_5000b", "risiko_7_10000", "risiko_7_10000b", "risiko_8_20000", "risiko_8_20000b",
    "risiko_9_40000", "risiko_9_40000b",
};

}  // namespace kwiba::assets
