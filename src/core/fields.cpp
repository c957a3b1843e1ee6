/*
 * Gives the machine's state a text form: a table ties names to members of State, and the functions
 * below look a name up, print the member's value and set it from text. A name leads through
 * findField to its Field, whose member pointer then picks the matching overload in formatField or
 * parseField. The table holds no values itself, so one table serves whichever State is passed in.
 * Numbers and quoted texts printed from a finite value can be read back; reel strips can only be
 * printed. Errors come back as return values, and a refused text leaves the State as it was.
 */
#include "core/fields.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kwiba {
namespace {

// The array size is written out and has to grow with the rows: a row too many does not compile,
// while a size too large is filled up with default entries. Formatting and parsing below go by the
// member pointer and do not consult the type column. Near-equal names are separate fields, such as
// start_automatik and startautomatik.
const std::array<Field, 92> kFields = {{
    {"coins", FieldType::real, &State::coins},
    {"muenzspeicher", FieldType::real, &State::muenzspeicher},
    {"sonderspiele", FieldType::real, &State::sonderspiele},
    {"spiele", FieldType::real, &State::spiele},
    {"sonderspiele_abzug", FieldType::integer, &State::sonderspiele_abzug},
    {"start_automatik", FieldType::integer, &State::start_automatik},
    {"start_game", FieldType::real, &State::start_game},
    {"logo_lauflicht", FieldType::integer, &State::logo_lauflicht},
    {"sonderspiele_blinken", FieldType::integer, &State::sonderspiele_blinken},
    {"counter", FieldType::integer, &State::counter},
    {"zufall", FieldType::integer, &State::zufall},
    {"tmp", FieldType::real, &State::tmp},
    {"sprung", FieldType::real, &State::sprung},
    {"walze_1", FieldType::list, &State::walze_1},
    {"walze_2", FieldType::list, &State::walze_2},
    {"walze_3", FieldType::list, &State::walze_3},
    {"feld_mitte", FieldType::list, &State::feld_mitte},
    {"pos_1", FieldType::integer, &State::pos_1},
    {"pos_2", FieldType::integer, &State::pos_2},
    {"pos_3", FieldType::integer, &State::pos_3},
    {"zufall_1a", FieldType::integer, &State::zufall_1a},
    {"zufall_1b", FieldType::integer, &State::zufall_1b},
    {"zufall_1c", FieldType::integer, &State::zufall_1c},
    {"zufall_1d", FieldType::integer, &State::zufall_1d},
    {"zufall_1e", FieldType::integer, &State::zufall_1e},
    {"zufall_2a", FieldType::integer, &State::zufall_2a},
    {"zufall_2b", FieldType::integer, &State::zufall_2b},
    {"zufall_2c", FieldType::integer, &State::zufall_2c},
    {"zufall_2d", FieldType::integer, &State::zufall_2d},
    {"zufall_3a", FieldType::integer, &State::zufall_3a},
    {"zufall_3b", FieldType::integer, &State::zufall_3b},
    {"zufall_3c", FieldType::integer, &State::zufall_3c},
    {"zufall_3d", FieldType::integer, &State::zufall_3d},
    {"zufall_3e", FieldType::integer, &State::zufall_3e},
    {"w1", FieldType::text, &State::w1},
    {"w2", FieldType::text, &State::w2},
    {"w3", FieldType::text, &State::w3},
    {"w4", FieldType::text, &State::w4},
    {"w5", FieldType::text, &State::w5},
    {"feld", FieldType::text, &State::feld},
    {"kronen", FieldType::integer, &State::kronen},
    {"blinken", FieldType::text, &State::blinken},
    {"neustart_anzahl", FieldType::integer, &State::neustart_anzahl},
    {"startautomatik", FieldType::integer, &State::startautomatik},
    {"step_risiko_mitte", FieldType::integer, &State::step_risiko_mitte},
    {"risiko_vorgabe", FieldType::integer, &State::risiko_vorgabe},
    {"risiko_vorgabe2", FieldType::integer, &State::risiko_vorgabe2},
    {"risikoleiter", FieldType::integer, &State::risikoleiter},
    {"risiko_gewonnen", FieldType::real, &State::risiko_gewonnen},
    {"risiko_stufe", FieldType::integer, &State::risiko_stufe},
    {"risk", FieldType::integer, &State::risk},
    {"start_blinken", FieldType::integer, &State::start_blinken},
    {"start_blinken_einmal", FieldType::integer, &State::start_blinken_einmal},
    {"risiko_automatik_links", FieldType::real, &State::risiko_automatik_links},
    {"risiko_automatik_rechts", FieldType::real, &State::risiko_automatik_rechts},
    {"risiko_automatik_mitte", FieldType::real, &State::risiko_automatik_mitte},
    {"button_start", FieldType::integer, &State::button_start},
    {"button_stop", FieldType::integer, &State::button_stop},
    {"button_risiko", FieldType::integer, &State::button_risiko},
    {"button_teilen", FieldType::integer, &State::button_teilen},
    {"abstoppen", FieldType::integer, &State::abstoppen},
    {"neustart", FieldType::integer, &State::neustart},
    {"start_abstoppen", FieldType::integer, &State::start_abstoppen},
    {"stop_taste", FieldType::integer, &State::stop_taste},
    {"risiko_nehmen", FieldType::real, &State::risiko_nehmen},
    {"risiko_teilen", FieldType::real, &State::risiko_teilen},
    {"risiko_manuell", FieldType::real, &State::risiko_manuell},
    {"auszahlen", FieldType::integer, &State::auszahlen},
    {"restart", FieldType::integer, &State::restart},
    {"jackpot_L", FieldType::integer, &State::jackpot_L},
    {"jackpot_R", FieldType::integer, &State::jackpot_R},
    {"jackpot_L_up", FieldType::integer, &State::jackpot_L_up},
    {"jackpot_R_up", FieldType::integer, &State::jackpot_R_up},
    {"bonus_links_aktiv", FieldType::integer, &State::bonus_links_aktiv},
    {"bonus_rechts_aktiv", FieldType::integer, &State::bonus_rechts_aktiv},
    {"kwiba_risk", FieldType::integer, &State::kwiba_risk},
    {"kwiba_risk_lauflicht", FieldType::integer, &State::kwiba_risk_lauflicht},
    {"ultra_sonderspiele", FieldType::integer, &State::ultra_sonderspiele},
    {"win_4_euro", FieldType::integer, &State::win_4_euro},
    {"io", FieldType::integer, &State::io},
    {"vol", FieldType::real, &State::vol},
    {"auszahlquote", FieldType::integer, &State::auszahlquote},
    {"vollbild", FieldType::integer, &State::vollbild},
    {"fenster_schliessen", FieldType::integer, &State::fenster_schliessen},
    {"kundenid", FieldType::optionalText, &State::kundenid},
    {"hostname", FieldType::optionalText, &State::hostname},
    {"link", FieldType::text, &State::link},
    {"ver", FieldType::text, &State::ver},
    {"ok_2", FieldType::text, &State::ok_2},
    {"pu", FieldType::text, &State::pu},
    {"fehler_laden", FieldType::integer, &State::fehler_laden},
    {"fenster_laden_schliessen", FieldType::integer, &State::fenster_laden_schliessen},
}};

}  // namespace

// The whole text has to be one finite decimal number. from_chars skips no leading blanks and takes
// no leading plus sign, so " 5" and "+5" give nullopt, as does an empty text.
std::optional<double> parseNumber(std::string_view text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing characters: "12x" parses as 12 but stops before the x. The
  // finite check is needed because from_chars accepts "inf" and "nan"; a number too large for a
  // double, such as 1e999, is already refused through ec.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A view of the static table, not a copy, in the order of its rows.
std::span<const Field> fields() { return kFields; }

// A linear search for the exact name, case included: "jackpot_L" is found, "jackpot_l" gives
// nullptr. The pointer leads into the static table, so the caller does not own it.
const Field* findField(std::string_view name) {
  for (const Field& f : kFields)
    if (f.name == name) return &f;
  return nullptr;
}

std::string formatNumber(double value) {
  // Whole values print without point or exponent, 250.0 as "250". The bound keeps the cast within
  // long long, where an out-of-range conversion would be undefined, and the finite check keeps
  // infinity out of it.
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
    return std::to_string(static_cast<long long>(value));
  // 17 significant digits are enough to get the same double back, at the price of long output: 0.1
  // prints as 0.10000000000000001. The longest such text, with sign, point and exponent, fits the
  // buffer.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", value);
  return buf;
}

// std::visit picks the overload by the type of the member pointer, so a new kind of member in the
// variant does not compile until it has an overload here and in parseField.
std::string formatField(const State& state, const Field& field) {
  struct Visitor {
    const State& s;
    std::string operator()(int State::*m) const { return std::to_string(s.*m); }
    std::string operator()(double State::*m) const { return formatNumber(s.*m); }
    // Quotes inside the text are not escaped; parseField strips just the outer pair, so they
    // survive the way back.
    std::string operator()(std::string State::*m) const { return "\"" + s.*m + "\""; }
    std::string operator()(std::optional<std::string> State::*m) const {
      // An absent text prints as nothing at all, an empty one as a pair of quotes, which keeps the
      // two apart.
      return (s.*m) ? "\"" + *(s.*m) + "\"" : std::string();
    }
    std::string operator()(Strip State::*m) const {
      std::string out;
      for (std::string_view sym : s.*m) {
        // Holds from the second symbol on, since the first has left at least its quotes in the
        // string.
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

// Returns nullopt on success and the message on failure, the reverse of parseNumber, where nullopt
// means refused.
std::optional<std::string> parseField(State& state, const Field& field, std::string_view text) {
  struct Visitor {
    State& s;
    std::string_view text;
    std::optional<std::string> operator()(int State::*m) const {
      auto v = parseNumber(text);
      // Goes by value, not spelling: "3.0" and "1e3" are taken as 3 and 1000, "2.5" is refused.
      // The range has to be checked before the cast below, which is undefined for a double outside
      // int.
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
      // The length is tested first because front() and back() need a character, and because a lone
      // quote would otherwise pass as both the opening and the closing one. Two quotes with
      // nothing between them give an empty text.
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
      // A successful parse always leaves a text present: a bare pair of quotes sets an empty text,
      // not an absent one.
      s.*m = std::move(v);
      return std::nullopt;
    }
    // Refuses every input, even the exact text formatField prints for the strip.
    std::optional<std::string> operator()(Strip State::*) const { return std::string("the reel strips are fixed"); }
  };
  return std::visit(Visitor{state, text}, field.member);
}

}  // namespace kwiba
