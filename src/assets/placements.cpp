/*
 * Holds the fixed layout of the face as constant tables and hands them out as spans. The placement
 * table gives the drawing order as lines, which either list pictures themselves or point by index
 * into the lamp and set tables. Those same indexes are the ids that the name look-ups return, so
 * the order of lamps and sets is part of the data. Artwork pictures, the children of symbols and
 * the reel windows stand in tables of their own, outside the placement lines.
 */
#include "assets/placements.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kwiba::assets {
namespace {

// Added to a lamp's home y for its parked place: home 680 parks at 9680, far below the stage
// height of 900.
constexpr double kLampPark = 9000;

constexpr LampInfo lamp(std::string_view name, double x, double y) { return {name, name, x, y, y + kLampPark}; }
// The sixteen stars have names of their own but share one symbol, whereas lamp() uses the name for
// both.
constexpr LampInfo star(std::string_view name, double x, double y) {
  return {name, "kwiba_risiko_stern", x, y, y + kLampPark};
}

// In the order in which step 2 makes them.
constexpr std::array kLamps = {
    // red dots beside the special-games display, parked at their own places
    LampInfo{"punkt_red_s", "punkt_red_s", 201, 57, 9962},
    LampInfo{"punkt_red_u", "punkt_red_u", 231, 57, 9978},
    // star ring, clockwise from the top
    star("kwiba_risiko_stern_1", 313, 684), star("kwiba_risiko_stern_2", 334, 685),
    star("kwiba_risiko_stern_3", 353, 691), star("kwiba_risiko_stern_4", 369, 703),
    star("kwiba_risiko_stern_5", 376, 721), star("kwiba_risiko_stern_6", 368, 739),
    star("kwiba_risiko_stern_7", 351, 751), star("kwiba_risiko_stern_8", 332, 756),
    star("kwiba_risiko_stern_9", 312, 757), star("kwiba_risiko_stern_10", 292, 756),
    star("kwiba_risiko_stern_11", 273, 751), star("kwiba_risiko_stern_12", 256, 739),
    star("kwiba_risiko_stern_13", 247, 721), star("kwiba_risiko_stern_14", 256, 702),
    star("kwiba_risiko_stern_15", 273, 691), star("kwiba_risiko_stern_16", 293, 685),
    // left ladder
    lamp("r_00_L", 32, 680), lamp("r_30", 32, 635), lamp("r_70", 32, 593), lamp("r_150", 32, 553),
    lamp("r_310", 32, 513), lamp("r_2s", 30, 457), lamp("r_5s", 30, 401), lamp("START_links", -5, 330),
    lamp("r_10s", 29, 344), lamp("r_20s", 29, 287), lamp("bonus_links", 40, 185), lamp("r_40s", 27, 226),
    lamp("r_40m", 147, 175), lamp("r_100m_L", 0, 130),
    // right ladder
    lamp("r_00_R", 533, 680), lamp("r_40", 533, 634), lamp("r_90", 531, 594), lamp("r_180", 532, 553),
    lamp("r_370", 532, 514), lamp("r_3s", 466, 456), lamp("r_6s", 530, 400), lamp("START_rechts", 495, 331),
    lamp("r_12s", 533, 346), lamp("r_25s", 531, 291), lamp("bonus_rechts", 490, 190), lamp("r_50s", 516, 230),
    lamp("r_50m", 414, 175), lamp("r_100_R", 530, 130),
    // 30 ultra special games
    lamp("r_30m", 110, 393), lamp("r_30m_R", 448, 393),
    // the draw plate over the middle ladder
    lamp("tafel_mitte_aussp", 178, 390),
    // middle ladder, top first
    lamp("r_4s_m", 280, 455), lamp("r_400_m", 282, 507), lamp("r_200_m", 282, 541), lamp("r_100_m", 282, 579),
    lamp("r_50_m", 282, 613), lamp("r_00_m", 282, 649),
};
// Guards the count only. A lamp's position is its id, and kLines addresses lamps by ranges of
// positions, so an insertion or a swap across ranges also needs the ranges below adjusted.
static_assert(kLamps.size() == 55);

// One y for each of the three automatik pictures, used when they are made in place of the set's
// parkedY of 9717.
constexpr std::array<double, 3> kAutomatikMadeAt = {9787, 9777, 9777};

// The position in this table is both the result of setId and the setIndex in kLines. Members are
// numbered from firstNumber, so logo runs from logo_0 to logo_22 but automatik from automatik_1 to
// automatik_3.
constexpr std::array<SetInfo, 5> kSets = {{
    {"logo", 0, 23, 130, 55, 9955, 11, {}},
    {"mitte_bg", 0, 7, 256, 490, 9490, 0, {}},
    {"jackpot_L", 0, 4, 110, 530, 9530, 0, {}},
    {"jackpot_R", 0, 4, 382, 530, 9530, 0, {}},
    {"automatik", 1, 3, 218, 812, 9717, -1, kAutomatikMadeAt},
}};

// All twenty reuse the symbol of tafel_1 and stand outside the 640 by 900 stage. They take the
// first line of kLines, ahead of the face.
constexpr std::array<Place, 20> kFakes = {{
    {"fake_01", "tafel_1", 9000, 9000}, {"fake_02", "tafel_1", 9000, 9000}, {"fake_03", "tafel_1", 9000, 9000},
    {"fake_04", "tafel_1", 9000, 9000}, {"fake_05", "tafel_1", 9000, 9000}, {"fake_06", "tafel_1", 9000, 9000},
    {"fake_07", "tafel_1", 9000, 9000}, {"fake_08", "tafel_1", 9000, 9000}, {"fake_09", "tafel_1", 9000, 9000},
    {"fake_10", "tafel_1", 9000, 9000}, {"fake_11", "tafel_1", 9000, 9000}, {"fake_12", "tafel_1", 9000, 9000},
    {"fake_13", "tafel_1", 9000, 9000}, {"fake_14", "tafel_1", 9000, 9000}, {"fake_15", "tafel_1", 9000, 9000},
    {"fake_16", "tafel_1", 9000, 9000}, {"fake_17", "tafel_1", 9000, 9000}, {"fake_18", "tafel_1", 9000, 9000},
    {"fake_19", "tafel_1", 9000, 9000}, {"fake_20", "tafel_1", 9000, 9000},
}};
constexpr std::array<Place, 1> kFace = {{{"bg", "bg", 0, 0}}};
constexpr std::array<Place, 3> kDisplayFrames = {{
    {"display_coins", "display_coins", 400, -2},
    {"display_sonderspiele", "display_sonderspiele", 170, -2},
    {"display_muenzspeicher", "display_muenzspeicher", 275, -3},
}};
constexpr std::array<Place, 1> kMenu = {{{"menu", "menu", 0, 0}}};
constexpr std::array<Place, 1> kStarRingBg = {{{"kwiba_risiko_bg", "kwiba_risiko_bg", 248, 685}}};
constexpr std::array<Place, 5> kTexts = {{
    {"text_1", "text_1", 227, 175}, {"text_2", "text_2", 142, 465}, {"text_3", "text_3", 426, 465},
    {"text_4", "text_4", 120, 685}, {"text_5", "text_5", 373, 685},
}};
// Kept apart from kTexts because the logo set comes before text_6, and the left ladder's lamps
// come between text_6 and text_7.
constexpr std::array<Place, 1> kText6 = {{{"text_6", "text_6", 43, 725}}};
constexpr std::array<Place, 1> kText7 = {{{"text_7", "text_7", 544, 725}}};
constexpr std::array<Place, 4> kPlates = {{
    {"tafel_1", "tafel_1", 213, 458}, {"tafel_2", "tafel_2", 215, 481},
    {"tafel_3", "tafel_3", 343, 458}, {"tafel_4", "tafel_4", 346, 481},
}};

using L = LineKind;
// A lamp line leaves its pictures empty and gives first lamp and count; a set line fills the lamp
// fields with zeros to reach setIndex, its last value. The lamp ranges follow each other without
// gap or overlap: 0-1 red dots, 2-17 stars, 18-31 left ladder, 32-45 right ladder, 46-47 the 30
// games, 48 the draw plate, 49-54 middle ladder. A lamp added to the left ladder makes its count
// 15 and moves each later firstLamp up by one.
const std::array<PlacementLine, 21> kLines = {{
    {L::pictures, kFakes},
    {L::pictures, kFace},
    {L::pictures, kDisplayFrames},
    {L::lampsDarkFirst, {}, 0, 2},
    {L::pictures, kMenu},
    {L::pictures, kStarRingBg},
    {L::lampsDarkFirst, {}, 2, 16},
    {L::pictures, kTexts},
    {L::set, {}, 0, 0, 0},
    {L::pictures, kText6},
    {L::lamps, {}, 18, 14},
    {L::pictures, kText7},
    {L::lamps, {}, 32, 14},
    {L::lampsDarkFirst, {}, 46, 2},
    {L::lamps, {}, 48, 1},
    {L::set, {}, 0, 0, 1},
    {L::lamps, {}, 49, 6},
    {L::pictures, kPlates},
    {L::set, {}, 0, 0, 2},
    {L::set, {}, 0, 0, 3},
    {L::set, {}, 0, 0, 4},
}};

// The panel buttons stand in the button bay of the face, where `bg` is open, centred on the stage; the lamp animators and the
// START lamp clip draw nothing.
constexpr std::array<Place, 16> kArtwork = {{
    {"btn_aut", "_button_aut", 40, 832},
    {"btn_rsk_links", "button_risk", 138, 832},
    {"btn_st", "button_strt", 236, 832},
    {"btn_sto", "button_stp", 334, 832},
    {"btn_tei", "button_tln", 432, 832},
    {"btn_rsk_rechts", "button_risk", 530, 832},
    {"START_blinken", "START_blinken", 0, 0},
    {"automatik_start_19", "automatik_start_19", 0, 0},
    {"risiko_automatik_23", "risiko_automatik_23", 0, 0},
    {"bonus_blinken_22", "bonus_blinken_22", 0, 0},
    {"sonderspiele_SU_blinken_20", "sonderspiele_SU_blinken_20", 0, 0},
    {"volume_17", "volume_17", 0, 0},
    {"kwiba_lauflicht_26", "kwiba_lauflicht_26", 0, 0},
    {"gewinn_blinken_24", "gewinn_blinken_24", 0, 0},
    {"logo_blinken_25", "logo_blinken_25", 0, 0},
    {"sonderspiele_leuchten_blinken_18", "sonderspiele_leuchten_blinken_18", 0, 0},
}};

// Entries hang on the parent's symbol, not on its name, so both sliders of the settings window get
// a head from the single slider entry. Offsets add up through the levels: the first slider is at y
// 120 in the window and its head at 120 - 8 = 112. The -8 centres a head 32 high on a slider 16
// high.
constexpr std::array<ChildPlace, 15> kChildren = {{
    {"menu", "button_menu", "button_menu", 10, 6},
    {"_button_aut", "button_autostart", "button_autostart", 0, 0},
    {"display_coins2", "coins2", "button_light2", 0, 0},
    {"display_muenzspeicher2", "munz", "button_light2", 0, 0},
    {"_fenster_menu", "fenster_bg", "menu_fenster", 0, 0},
    {"_fenster_menu", "slider", "slider", 130, 120},
    {"_fenster_menu", "quote", "menu_auszahlquote", 20, 180},
    {"_fenster_menu", "slider2", "slider", 130, 200},
    {"_fenster_menu", "m_reset", "menu_reset", 20, 290},
    {"_fenster_menu", "m_vollbild", "btn_vollbild", 170, 290},
    {"_fenster_menu", "m_exit", "menu_exit", 320, 290},
    {"_fenster_menu", "tkv_close", "xx", 410, 10},
    {"slider", "head", "slider_head", 0, -8},
    {"fenster_laden", "text_laden", "text_laden", 30, 70},
    {"fenster_fehler", "text_fehler", "text_fehler", 30, 70},
}};

// The order is that of ReelIndex. The middle reel has five rows, so its sixth rowY is only a
// filler, and its second winRows entry of 0 means no further row. Row 3 of the left reel is
// rowY[2], at y 291.
constexpr std::array<ReelInfo, 3> kReels = {{
    {"left", 191, 6, {235, 261, 291, 320, 351, 380}, "w_", {3, 4}, "bg_links", 176, 10},
    {"middle", 285, 5, {234, 266, 302, 339, 373, 0}, "w_m_", {3, 0}, "bg_mitte", 274, 30},
    {"right", 389, 6, {235, 261, 291, 320, 351, 380}, "w_", {3, 4}, "bg_rechts", 374, 21},
}};

// The name is printed with an explicit length because a string_view need not end in a null
// character. Being noreturn, it lets both look-ups end without a return value.
[[noreturn]] void unknown(const char* what, std::string_view name) {
  std::fprintf(stderr, "kwiba: no %s named %.*s on the face\n", what, static_cast<int>(name.size()), name.data());
  std::abort();
}

}  // namespace

std::span<const PlacementLine> placementTable() { return kLines; }
std::span<const LampInfo> lamps() { return kLamps; }
std::span<const SetInfo> sets() { return kSets; }
std::span<const Place> artworkPictures() { return kArtwork; }
std::span<const ChildPlace> children() { return kChildren; }
// Takes a ReelIndex value, 0 to 2; the index is not checked.
const ReelInfo& reel(int index) { return kReels[static_cast<std::size_t>(index)]; }

// Compares the name of the dark face exactly, so "r_30" gives 19, while "r_30_on" is no entry and
// ends the program.
int lampId(std::string_view name) {
  for (std::size_t i = 0; i < kLamps.size(); ++i)
    if (kLamps[i].name == name) return static_cast<int>(i);
  unknown("lamp", name);
}

// Wants the set's name without a member number: "automatik" gives 4, "automatik_1" aborts.
int setId(std::string_view name) {
  for (std::size_t i = 0; i < kSets.size(); ++i)
    if (kSets[i].name == name) return static_cast<int>(i);
  unknown("picture set", name);
}

}  // namespace kwiba::assets
