/*
 * Binds a fixed list of rows to the engine's field table on first use and moves values between a
 * State and the forms that leave it. A State holds a money counter with its bias on top, while a
 * save sends it without. On a load the caller adds the bias, uncountable judges the sum,
 * loadedValue settles what is taken and setHeldNumber writes it. On a save savedNumber takes the
 * bias off again, and unsavable tests a sent number against the range shifted by the same bias.
 */
#include "editions/saved_fields.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <variant>

#include "editions/decimal_text.hpp"

namespace kwiba {
namespace {

// What the machine counts with: cents and games exactly within 2^53 either way, bias included; a whole
// number within an int.
constexpr double kCountLow = -9007199254740992.0, kCountHigh = 9007199254740992.0;
constexpr double kWholeLow = std::numeric_limits<int>::min(), kWholeHigh = std::numeric_limits<int>::max();

struct Row {
  std::string_view name;
  SavedKind kind;
  double bias, low, high;
  std::string_view variable;
  int savePlace;
  int replyField;
  bool local;
};

// The savePlace values must run from 0 to one less than the row count without gap or repeat:
// take_save_state uses them as indices into a list of exactly that size. A replyField must stay
// below 32, as the load reply's log keeps one bit of a 32-bit word for each.
constexpr Row kRows[] = {
    {"coins", SavedKind::count, kMoneyBias, kCountLow, kCountHigh, "coins", 1, 0, true},
    {"spiele", SavedKind::count, 0, kCountLow, kCountHigh, "d1", 2, 4, true},
    {"kundenid", SavedKind::text, 0, 0, 0, "kundenid", 0, -1, true},
    {"vol", SavedKind::percent, 0, 0, 100, "d3", 4, 6, true},
    {"auszahlquote", SavedKind::percent, 0, 0, 100, "d4", 5, 7, true},
    {"sonderspiele", SavedKind::count, kMoneyBias, kCountLow, kCountHigh, "d2", 3, 5, true},
    {"ultra_sonderspiele", SavedKind::whole, 0, kWholeLow, kWholeHigh, "d7", 8, 9, true},
    {"muenzspeicher", SavedKind::count, kMoneyBias, kCountLow, kCountHigh, "d5", 6, 8, true},
    {"jackpot_L", SavedKind::whole, 0, kWholeLow, kWholeHigh, "d8", 9, 10, true},
    {"jackpot_R", SavedKind::whole, 0, kWholeLow, kWholeHigh, "d9", 10, 11, true},
    {"kwiba_risk", SavedKind::whole, 0, kWholeLow, kWholeHigh, "d10", 11, 12, true},
    {"bonus_links_aktiv", SavedKind::whole, 0, kWholeLow, kWholeHigh, "d11", 12, 13, true},
    {"bonus_rechts_aktiv", SavedKind::whole, 0, kWholeLow, kWholeHigh, "d12", 13, 14, true},
    {"ver", SavedKind::text, 0, 0, 0, "d6", 7, -1, false},
};

// Built at the first call and kept for the whole run, so pointers to its entries may be held, as
// the load reply does between checking and writing.
const std::array<SavedField, std::size(kRows)>& table() {
  static const std::array<SavedField, std::size(kRows)> saved = [] {
    std::array<SavedField, std::size(kRows)> out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
      const Row& r = kRows[i];
      const Field* f = findField(r.name);
      // A name without a state field stops the program here, since every later use follows the
      // field pointer unchecked.
      if (!f) {
        std::fprintf(stderr, "kwiba: the saved field %.*s is no state field\n", static_cast<int>(r.name.size()), r.name.data());
        std::abort();
      }
      out[i] = SavedField{f, r.kind, r.bias, r.low, r.high, r.variable, r.savePlace, r.replyField, r.local};
    }
    return out;
  }();
  return saved;
}

std::string outsideRange(const SavedField& f) { return "outside " + formatNumber(f.low) + ".." + formatNumber(f.high); }

}  // namespace

std::span<const SavedField> savedFields() { return table(); }

const SavedField* findSavedField(std::string_view name) {
  for (const SavedField& f : table())
    if (f.name() == name) return &f;
  return nullptr;
}

double savedNumber(const State& state, const SavedField& f) {
  // Example: coins held as 5711 is sent as 1000, the bias being 4711.
  if (const auto* real = std::get_if<double State::*>(&f.field->member)) return state.**real - f.bias;
  if (const auto* whole = std::get_if<int State::*>(&f.field->member)) return state.**whole - f.bias;
  return 0;
}

std::string savedText(const State& state, const SavedField& f) {
  if (const auto* text = std::get_if<std::string State::*>(&f.field->member)) return state.**text;
  if (const auto* optional = std::get_if<std::optional<std::string> State::*>(&f.field->member))
    return (state.**optional).value_or("");
  return {};
}

void setHeldNumber(State& state, const SavedField& f, double held) {
  if (const auto* real = std::get_if<double State::*>(&f.field->member)) state.**real = held;
  // Casting a double beyond int's range is undefined, so the value must have passed uncountable
  // and loadedValue first.
  if (const auto* whole = std::get_if<int State::*>(&f.field->member)) state.**whole = static_cast<int>(std::trunc(held));
}

std::optional<std::string> uncountable(const SavedField& f, std::optional<double> held) {
  if (f.kind == SavedKind::text || f.kind == SavedKind::percent) return std::nullopt;
  if (!held) {
    // A whole number that cannot be read is no failure: loadedValue turns it into 0. A count in
    // the same state is refused.
    if (f.kind == SavedKind::whole) return std::nullopt;
    return std::string("which is no number");
  }
  // The fraction goes before the comparison, so 2147483647.9 still passes as the largest int.
  const double value = f.kind == SavedKind::whole ? std::trunc(*held) : *held;
  if (value >= f.low && value <= f.high) return std::nullopt;
  const std::string range = outsideRange(f);
  if (f.kind == SavedKind::whole) return range + ", beyond the whole numbers that the machine holds";
  return range + (f.bias != 0 ? " with the bias" : "") + ", beyond what the machine counts exactly";
}

double loadedValue(const SavedField& f, std::optional<double> held) {
  if (!held) return 0;
  switch (f.kind) {
    case SavedKind::whole: return std::trunc(*held);
    // With the range 0 to 100, 130 becomes 100 and -3 becomes 0.
    case SavedKind::percent: return std::clamp(*held, f.low, f.high);
    default: return *held;
  }
}

std::optional<std::string> clampedPercent(const SavedField& f, std::optional<double> held) {
  // Only a clamp can make the two differ, so a percent exactly at 0 or 100 gives no message.
  if (f.kind != SavedKind::percent || !held || loadedValue(f, held) == *held) return std::nullopt;
  return outsideRange(f);
}

std::optional<std::string> unsavable(const SavedField& f, double sent) {
  if (f.kind == SavedKind::text) return std::nullopt;
  if (f.kind != SavedKind::count && sent != std::trunc(sent)) return std::string("is not a whole number");
  // The table's range includes the bias and the sent number does not. For coins the upper end
  // becomes 9007199254740992 - 4711 = 9007199254736281.
  const double low = f.low - f.bias, high = f.high - f.bias;
  if (sent < low || sent > high) return "lies outside " + roundTripDecimal(low) + " to " + roundTripDecimal(high);
  return std::nullopt;
}

std::optional<std::string> parseFieldInRange(State& state, const Field& field, std::string_view text) {
  // A nonzero bias is what marks a money counter. The script number is taken as already holding
  // the bias, so none is added; text that is no number goes on to parseField.
  if (const SavedField* saved = findSavedField(field.name); saved && saved->bias != 0)
    if (auto v = parseNumber(text))
      if (auto why = uncountable(*saved, *v))
        return std::string(field.name) + " cannot be " + formatNumber(*v) + ", " + *why;
  return parseField(state, field, text);
}

}  // namespace kwiba
