#include "core/fields.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kwiba {
namespace {

const std::array<Field, 92> kFields = {{
    {"coins", FieldType::real, &State::coins, true},
    {"muenzspeicher", FieldType::real, &State::muenzspeicher, true},
    {"sonderspiele", FieldType::real, &State::sonderspiele, true},
    {"spiele", FieldType::real, &State::spiele, true},
    {"sonderspiele_abzug", FieldType::integer, &State::sonderspiele_abzug, false},
    {"start_automatik", FieldType::integer, &State::start_automatik, false},
    {"start_game", FieldType::real, &State::start_game, false},
    {"logo_lauflicht", FieldType::integer, &State::logo_lauflicht, false},
    {"sonderspiele_blinken", FieldType::integer, &State::sonderspiele_blinken, false},
    {"counter", FieldType::integer, &State::counter, false},
    {"zufall", FieldType::integer, &State::zufall, false},
    {"tmp", FieldType::real, &State::tmp, false},
    {"sprung", FieldType::real, &State::sprung, false},
    {"walze_1", FieldType::list, &State::walze_1, false},
    {"walze_2", FieldType::list, &State::walze_2, false},
    {"walze_3", FieldType::list, &State::walze_3, false},
    {"feld_mitte", FieldType::list, &State::feld_mitte, false},
    {"pos_1", FieldType::integer, &State::pos_1, false},
    {"pos_2", FieldType::integer, &State::pos_2, false},
    {"pos_3", FieldType::integer, &State::pos_3, false},
    {"zufall_1a", FieldType::integer, &State::zufall_1a, false},
    {"zufall_1b", FieldType::integer, &State::zufall_1b, false},
    {"zufall_1c", FieldType::integer, &State::zufall_1c, false},
    {"zufall_1d", FieldType::integer, &State::zufall_1d, false},
    {"zufall_1e", FieldType::integer, &State::zufall_1e, false},
    {"zufall_2a", FieldType::integer, &State::zufall_2a, false},
    {"zufall_2b", FieldType::integer, &State::zufall_2b, false},
    {"zufall_2c", FieldType::integer, &State::zufall_2c, false},
    {"zufall_2d", FieldType::integer, &State::zufall_2d, false},
    {"zufall_3a", FieldType::integer, &State::zufall_3a, false},
    {"zufall_3b", FieldType::integer, &State::zufall_3b, false},
    {"zufall_3c", FieldType::integer, &State::zufall_3c, false},
    {"zufall_3d", FieldType::integer, &State::zufall_3d, false},
    {"zufall_3e", FieldType::integer, &State::zufall_3e, false},
    {"w1", FieldType::text, &State::w1, false},
    {"w2", FieldType::text, &State::w2, false},
    {"w3", FieldType::text, &State::w3, false},
    {"w4", FieldType::text, &State::w4, false},
    {"w5", FieldType::text, &State::w5, false},
    {"feld", FieldType::text, &State::feld, false},
    {"kronen", FieldType::integer, &State::kronen, false},
    {"blinken", FieldType::text, &State::blinken, false},
    {"neustart_anzahl", FieldType::integer, &State::neustart_anzahl, false},
    {"startautomatik", FieldType::integer, &State::startautomatik, false},
    {"step_risiko_mitte", FieldType::integer, &State::step_risiko_mitte, false},
    {"risiko_vorgabe", FieldType::integer, &State::risiko_vorgabe, false},
    {"risiko_vorgabe2", FieldType::integer, &State::risiko_vorgabe2, false},
    {"risikoleiter", FieldType::integer, &State::risikoleiter, false},
    {"risiko_gewonnen", FieldType::real, &State::risiko_gewonnen, false},
    {"risiko_stufe", FieldType::integer, &State::risiko_stufe, false},
    {"risk", FieldType::integer, &State::risk, false},
    {"start_blinken", FieldType::integer, &State::start_blinken, false},
    {"start_blinken_einmal", FieldType::integer, &State::start_blinken_einmal, false},
    {"risiko_automatik_links", FieldType::real, &State::risiko_automatik_links, false},
    {"risiko_automatik_rechts", FieldType::real, &State::risiko_automatik_rechts, false},
    {"risiko_automatik_mitte", FieldType::real, &State::risiko_automatik_mitte, false},
    {"button_start", FieldType::integer, &State::button_start, false},
    {"button_stop", FieldType::integer, &State::button_stop, false},
    {"button_risiko", FieldType::integer, &State::button_risiko, false},
    {"button_teilen", FieldType::integer, &State::button_teilen, false},
    {"abstoppen", FieldType::integer, &State::abstoppen, false},
    {"neustart", FieldType::integer, &State::neustart, false},
    {"start_abstoppen", FieldType::integer, &State::start_abstoppen, false},
    {"stop_taste", FieldType::integer, &State::stop_taste, false},
    {"risiko_nehmen", FieldType::real, &State::risiko_nehmen, false},
    {"risiko_teilen", FieldType::real, &State::risiko_teilen, false},
    {"risiko_manuell", FieldType::real, &State::risiko_manuell, false},
    {"auszahlen", FieldType::integer, &State::auszahlen, false},
    {"restart", FieldType::integer, &State::restart, false},
    {"jackpot_L", FieldType::integer, &State::jackpot_L, true},
    {"jackpot_R", FieldType::integer, &State::jackpot_R, true},
    {"jackpot_L_up", FieldType::integer, &State::jackpot_L_up, false},
    {"jackpot_R_up", FieldType::integer, &State::jackpot_R_up, false},
    {"bonus_links_aktiv", FieldType::integer, &State::bonus_links_aktiv, true},
    {"bonus_rechts_aktiv", FieldType::integer, &State::bonus_rechts_aktiv, true},
    {"kwiba_risk", FieldType::integer, &State::kwiba_risk, true},
    {"kwiba_risk_lauflicht", FieldType::integer, &State::kwiba_risk_lauflicht, false},
    {"ultra_sonderspiele", FieldType::integer, &State::ultra_sonderspiele, true},
    {"win_4_euro", FieldType::integer, &State::win_4_euro, false},
    {"io", FieldType::integer, &State::io, false},
    {"vol", FieldType::real, &State::vol, true},
    {"auszahlquote", FieldType::integer, &State::auszahlquote, true},
    {"vollbild", FieldType::integer, &State::vollbild, false},
    {"fenster_schliessen", FieldType::integer, &State::fenster_schliessen, false},
    {"kundenid", FieldType::optionalText, &State::kundenid, true},
    {"hostname", FieldType::optionalText, &State::hostname, false},
    {"link", FieldType::text, &State::link, false},
    {"ver", FieldType::text, &State::ver, false},
    {"ok_2", FieldType::text, &State::ok_2, false},
    {"pu", FieldType::text, &State::pu, false},
    {"fehler_laden", FieldType::integer, &State::fehler_laden, false},
    {"fenster_laden_schliessen", FieldType::integer, &State::fenster_laden_schliessen, false},
}};

constexpr std::array<std::string_view, 3> kBiasedCounters = {"coins", "muenzspeicher", "sonderspiele"};
constexpr double kLargestExactCents = 9007199254740992.0;  // 2^53

std::optional<double> parseNumber(std::string_view text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::span<const Field> fields() { return kFields; }

const Field* findField(std::string_view name) {
  for (const Field& f : kFields)
    if (f.name == name) return &f;
  return nullptr;
}

std::optional<std::string> outsideCountableRange(const Field& field, double value) {
  if (std::find(kBiasedCounters.begin(), kBiasedCounters.end(), field.name) == kBiasedCounters.end()) return std::nullopt;
  if (value >= kMoneyBias && value <= kLargestExactCents) return std::nullopt;
  return std::string(field.name) + " counts from " + formatNumber(kMoneyBias) + " (its bias) to " +
         formatNumber(kLargestExactCents) + ", not " + formatNumber(value);
}

std::string formatNumber(double value) {
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
    return std::to_string(static_cast<long long>(value));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", value);
  return buf;
}

std::string formatField(const State& state, const Field& field) {
  struct Visitor {
    const State& s;
    std::string operator()(int State::*m) const { return std::to_string(s.*m); }
    std::string operator()(double State::*m) const { return formatNumber(s.*m); }
    std::string operator()(std::string State::*m) const { return "\"" + s.*m + "\""; }
    std::string operator()(std::optional<std::string> State::*m) const {
      return (s.*m) ? "\"" + *(s.*m) + "\"" : std::string();
    }
    std::string operator()(Strip State::*m) const {
      std::string out;
      for (std::string_view sym : s.*m) {
        if (!out.empty()) out += ' ';
        out += '"';
        out += sym;
        out += '"';
      }
      return out;
    }
  };
  return std::visit(Visitor{state}, field.member);
}

std::optional<std::string> parseField(State& state, const Field& field, std::string_view text) {
  struct Visitor {
    State& s;
    std::string_view text;
    std::optional<std::string> operator()(int State::*m) const {
      auto v = parseNumber(text);
      if (!v || *v != std::trunc(*v) || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return "a whole number is wanted, not " + std::string(text);
      s.*m = static_cast<int>(*v);
      return std::nullopt;
    }
    std::optional<std::string> operator()(double State::*m) const {
      auto v = parseNumber(text);
      if (!v) return "a number is wanted, not " + std::string(text);
      s.*m = *v;
      return std::nullopt;
    }
    static std::optional<std::string> unquote(std::string_view t, std::string& out) {
      if (t.size() < 2 || t.front() != '"' || t.back() != '"') return "a text in double quotes is wanted, not " + std::string(t);
      out.assign(t.substr(1, t.size() - 2));
      return std::nullopt;
    }
    std::optional<std::string> operator()(std::string State::*m) const {
      std::string v;
      if (auto err = unquote(text, v)) return err;
      s.*m = std::move(v);
      return std::nullopt;
    }
    std::optional<std::string> operator()(std::optional<std::string> State::*m) const {
      std::string v;
      if (auto err = unquote(text, v)) return err;
      s.*m = std::move(v);
      return std::nullopt;
    }
    std::optional<std::string> operator()(Strip State::*) const { return std::string("the reel strips are fixed"); }
  };
  if (auto v = parseNumber(text))
    if (auto why = outsideCountableRange(field, *v)) return why;
  return std::visit(Visitor{state, text}, field.member);
}

}  // namespace kwiba
