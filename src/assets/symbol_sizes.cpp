#include "assets/symbol_sizes.hpp"

#include <array>
#include <initializer_list>
#include <string>
#include <unordered_map>

namespace kwiba::assets {
namespace {

struct Entry {
  std::string_view symbol;
  int w, h;
};

// Single pictures.
constexpr std::array kPictures = std::to_array<Entry>({
    // the face and what lies on it
    {"bg", 640, 900},
    {"walzenpanel", 366, 148},
    {"bg_links", 90, 140}, {"bg_mitte", 92, 140}, {"bg_rechts", 90, 140},
    {"menu", 165, 52}, {"button_menu", 100, 38},
    {"display_coins", 240, 52}, {"display_sonderspiele", 102, 52}, {"display_muenzspeicher", 120, 53},
    {"display_coins2", 240, 52}, {"display_muenzspeicher2", 100, 52},
    // one class for both taps: over the coin store the credit's own target lies on top of its right part
    {"button_light2", 240, 52},
    {"text_1", 186, 46}, {"text_2", 72, 60}, {"text_3", 72, 60}, {"text_4", 147, 34}, {"text_5", 147, 34},
    {"text_6", 53, 44}, {"text_7", 53, 44},
    {"tafel_1", 84, 22}, {"tafel_2", 79, 22}, {"tafel_3", 84, 22}, {"tafel_4", 79, 22},
    {"kwiba_risiko_bg", 144, 96},
    // panel buttons (one picture per clip step, all of one size)
    {"button_strt", 86, 56}, {"button_stp", 86, 56}, {"button_risk", 86, 56}, {"button_tln", 86, 56},
    {"_button_aut", 86, 56}, {"button_autostart", 86, 56},
    // settings window and its controls
    {"_fenster_menu", 470, 360}, {"menu_fenster", 470, 360},
    {"slider", 240, 16}, {"slider_head", 40, 32}, {"menu_auszahlquote", 105, 56},
    {"menu_reset", 130, 44}, {"btn_vollbild", 130, 44}, {"menu_exit", 130, 44}, {"xx", 40, 40},
    // the web edition's loading and failure windows with their text fields
    {"fenster_laden", 460, 210}, {"fenster_fehler", 460, 210}, {"text_laden", 400, 110}, {"text_fehler", 400, 110},
    // the lamp animators and the START lamp clip stand on the face without a picture of their own
    {"START_blinken", 1, 1}, {"automatik_start_19", 1, 1}, {"risiko_automatik_23", 1, 1},
    {"bonus_blinken_22", 1, 1}, {"sonderspiele_SU_blinken_20", 1, 1}, {"volume_17", 1, 1},
    {"kwiba_lauflicht_26", 1, 1}, {"gewinn_blinken_24", 1, 1}, {"logo_blinken_25", 1, 1},
    {"sonderspiele_leuchten_blinken_18", 1, 1},
});

// Lamps by their dark face; the lit face (name + "_on") has the same size.
constexpr std::array kLamps = std::to_array<Entry>({
    {"punkt_red_s", 24, 12}, {"punkt_red_u", 24, 12}, {"kwiba_risiko_stern", 17, 17},
    {"r_00_L", 75, 36}, {"r_30", 75, 36}, {"r_70", 77, 36}, {"r_150", 76, 36}, {"r_310", 76, 36},
    {"r_2s", 80, 50}, {"r_5s", 80, 50}, {"r_10s", 78, 50}, {"r_20s", 80, 50}, {"r_40s", 97, 54},
    {"r_40m", 79, 48}, {"r_100m_L", 110, 40}, {"r_30m", 82, 34}, {"START_links", 150, 64}, {"bonus_links", 110, 34},
    {"r_00_R", 75, 36}, {"r_40", 75, 36}, {"r_90", 77, 36}, {"r_180", 76, 36}, {"r_370", 76, 36},
    {"r_3s", 144, 50}, {"r_6s", 80, 50}, {"r_12s", 78, 50}, {"r_25s", 80, 50}, {"r_50s", 97, 54},
    {"r_50m", 79, 48}, {"r_100_R", 110, 40}, {"r_30m_R", 82, 34}, {"START_rechts", 150, 64}, {"bonus_rechts", 110, 34},
    {"r_00_m", 76, 32}, {"r_50_m", 76, 32}, {"r_100_m", 76, 32}, {"r_200_m", 76, 32}, {"r_400_m", 76, 32},
    {"r_4s_m", 80, 48}, {"tafel_mitte_aussp", 284, 40},
});

// Families of pictures that share one size: prefix + member (+ "_on" where lit copies exist).
struct Family {
  std::string_view prefix;
  std::initializer_list<std::string_view> members;
  int w, h;
  bool withLit;
};

const std::initializer_list<std::string_view> kFigures = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

const Family kFamilies[] = {
    {"w_", {"krone", "30", "40", "50", "70", "90", "150", "180", "310", "370"}, 60, 31, true},
    {"w_m_", {"30", "40", "50", "70", "90", "150", "180", "310", "370", "krone", "krone_s", "101010", "50g"}, 70, 37, true},
    {"y", kFigures, 11, 26, false},
    {"r", kFigures, 17, 26, false},
    {"g", kFigures, 16, 26, false},
    {"jackpot_L_", {"0", "1", "2", "3"}, 148, 66, false},
    {"jackpot_R_", {"0", "1", "2", "3"}, 148, 66, false},
    {"automatik_", {"1", "2", "3"}, 204, 16, false},
    {"mitte_bg_", {"0", "1", "2", "3", "4", "5", "6"}, 128, 195, false},
};
constexpr int kLogoFrames = 23;
constexpr SymbolSize kLogo{380, 115};

const std::unordered_map<std::string, SymbolSize>& table() {
  static const auto* map = [] {
    auto* m = new std::unordered_map<std::string, SymbolSize>;
    for (const auto& e : kPictures) (*m)[std::string(e.symbol)] = {e.w, e.h};
    for (const auto& e : kLamps) {
      (*m)[std::string(e.symbol)] = {e.w, e.h};
      (*m)[std::string(e.symbol) + "_on"] = {e.w, e.h};
    }
    for (const auto& f : kFamilies)
      for (auto member : f.members) {
        std::string name = std::string(f.prefix) + std::string(member);
        (*m)[name] = {f.w, f.h};
        if (f.withLit) (*m)[name + "_on"] = {f.w, f.h};
      }
    for (int i = 0; i < kLogoFrames; ++i) (*m)["logo_" + std::to_string(i)] = kLogo;
    return m;
  }();
  return *map;
}

}  // namespace

std::optional<SymbolSize> symbolSize(std::string_view symbol) {
  const auto& t = table();
  auto it = t.find(std::string(symbol));
  if (it == t.end()) return std::nullopt;
  return it->second;
}

}  // namespace kwiba::assets
