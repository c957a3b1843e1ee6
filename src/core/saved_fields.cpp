/*
 * Resolves a constant table of saved fields against the state's own field list, once, and lookups
 * hand out entries of that resolved table. Reading through an entry takes the bias off the number
 * the state holds, and writing puts it back. The range checks work on the held number, bias
 * included, so the two forms must not be mixed.
 */
#include "core/saved_fields.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <variant>

namespace kwiba {
namespace {

constexpr double kLargestExactCount = 9007199254740992.0;  // 2^53

struct Row {
  std::string_view name;
  SavedKind kind;
  double bias, low, high;
  std::string_view variable;
  int savePlace;
  int replyField;
  bool local;
};

constexpr Row kRows[] = {
    {"coins", SavedKind::count, kMoneyBias, kMoneyBias, kLargestExactCount, "coins", 1, 0, true},
    {"spiele", SavedKind::count, 0, 0, kLargestExactCount, "d1", 2, 4, true},
    {"kundenid", SavedKind::text, 0, 0, 0, "kundenid", 0, -1, true},
    {"vol", SavedKind::percent, 0, 0, 100, "d3", 4, 6, true},
    {"auszahlquote", SavedKind::percent, 0, 0, 100, "d4", 5, 7, true},
    {"sonderspiele", SavedKind::count, kMoneyBias, kMoneyBias, kLargestExactCount, "d2", 3, 5, true},
    {"ultra_sonderspiele", SavedKind::whole, 0, 0, 1, "d7", 8, 9, true},
    {"muenzspeicher", SavedKind::count, kMoneyBias, kMoneyBias, kLargestExactCount, "d5", 6, 8, true},
    {"jackpot_L", SavedKind::whole, 0, 1, 3, "d8", 9, 10, true},
    {"jackpot_R", SavedKind::whole, 0, 1, 3, "d9", 10, 11, true},
    {"kwiba_risk", SavedKind::whole, 0, 0, 1, "d10", 11, 12, true},
    {"bonus_links_aktiv", SavedKind::whole, 0, 0, 1, "d11", 12, 13, true},
    {"bonus_rechts_aktiv", SavedKind::whole, 0, 0, 1, "d12", 13, 14, true},
    {"ver", SavedKind::text, 0, 0, 0, "d6", 7, -1, false},
};

// Names are resolved on the first call only. A name findField does not know aborts the program
// there, so each entry has a non-null field, which the functions below follow unchecked.
const std::array<SavedField, std::size(kRows)>& table() {
  static const std::array<SavedField, std::size(kRows)> saved = [] {
    std::array<SavedField, std::size(kRows)> out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
      const Row& r = kRows[i];
      const Field* f = findField(r.name);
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

}  // namespace

std::span<const SavedField> savedFields() { return table(); }

// The pointer leads into the static table and stays good until the program ends; a name that is
// not saved gives null.
const SavedField* findSavedField(std::string_view name) {
  for (const SavedField& f : table())
    if (f.name() == name) return &f;
  return nullptr;
}

double savedNumber(const State& state, const SavedField& f) {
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

// Reverses savedNumber. An int member drops the fraction toward zero, so with bias 0 a value of
// 2.9 is stored as 2; a text member stays as it was.
void setSavedNumber(State& state, const SavedField& f, double value) {
  if (const auto* real = std::get_if<double State::*>(&f.field->member)) state.**real = value + f.bias;
  if (const auto* whole = std::get_if<int State::*>(&f.field->member))
    state.**whole = static_cast<int>(std::trunc(value + f.bias));
}

// A held jackpot_L of 4 fails its 1 to 3 and gets a message, as does NaN, which fails both
// compares. A percent gets none, since intoRange clamps it instead.
std::optional<std::string> outsideRange(const SavedField& f, double held) {
  if (f.kind == SavedKind::text || f.kind == SavedKind::percent || (held >= f.low && held <= f.high))
    return std::nullopt;
  const std::string name(f.name());
  if (f.kind == SavedKind::whole)
    return name + " is a whole number from " + formatNumber(f.low) + " to " + formatNumber(f.high) + ", not " +
           formatNumber(held);
  return name + " counts from " + formatNumber(f.low) + (f.bias != 0 ? " (its bias)" : "") + " to " +
         formatNumber(f.high) + ", not " + formatNumber(held);
}

// A percent of 130 becomes 100, and -5 becomes 0.
double intoRange(const SavedField& f, double held) {
  if (f.kind != SavedKind::percent) return held;
  return held < f.low ? f.low : held > f.high ? f.high : held;
}

std::optional<std::string> parseFieldInRange(State& state, const Field& field, std::string_view text) {
  // Only biased fields are checked, and before parseField runs, so a refused number leaves the
  // state untouched. Text that parseNumber cannot read goes on to parseField.
  if (const SavedField* saved = findSavedField(field.name); saved && saved->bias != 0)
    if (auto v = parseNumber(text))
      if (auto why = outsideRange(*saved, *v)) return why;
  return parseField(state, field, text);
}

}  // namespace kwiba
