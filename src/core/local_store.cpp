// The local edition keeps the 13 kept fields of the field table in the local key-value store: restored
// once at step 2, written and flushed at every pass of step 33.

#include "core/local_store.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string_view>

#include "core/fields.hpp"

namespace kwiba {
namespace {

// The order in which the keys are written and read; the set is that of the field table's kept flag.
constexpr std::array<std::string_view, 13> kKeyOrder = {
    "coins",        "spiele",    "kundenid",  "vol",        "auszahlquote",      "sonderspiele",      "ultra_sonderspiele",
    "muenzspeicher", "jackpot_L", "jackpot_R", "kwiba_risk", "bonus_links_aktiv", "bonus_rechts_aktiv",
};

const std::array<const Field*, 13>& keptFields() {
  static const std::array<const Field*, 13> table = [] {
    std::array<const Field*, 13> out{};
    for (std::size_t i = 0; i < kKeyOrder.size(); ++i) {
      out[i] = findField(kKeyOrder[i]);
      if (!out[i] || !out[i]->kept) {
        std::fprintf(stderr, "kwiba: the local store key %.*s is no kept field\n", static_cast<int>(kKeyOrder[i].size()), kKeyOrder[i].data());
        std::abort();
      }
    }
    std::size_t kept = 0;
    for (const Field& f : fields()) kept += f.kept ? 1 : 0;
    if (kept != out.size()) {
      std::fprintf(stderr, "kwiba: the field table keeps %zu fields, the local store %zu\n", kept, out.size());
      std::abort();
    }
    return out;
  }();
  return table;
}

std::string describe(const StoreValue& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "nothing"; }
    std::string operator()(double d) const { return formatNumber(d); }
    std::string operator()(const std::string& s) const { return "the text \"" + s + "\""; }
  };
  return std::visit(Visitor{}, v);
}

// Takes a stored value into its field, or says why it cannot; the field then keeps its default.
struct Taker {
  State& s;
  const Field& f;
  const StoreValue& v;
  std::optional<std::string> operator()(double State::*m) const {
    const double* d = std::get_if<double>(&v);
    if (!d || !std::isfinite(*d)) return "not a finite number";
    if (auto why = outsideCountableRange(f, *d)) return "out of range: " + *why;
    s.*m = *d;
    return std::nullopt;
  }
  std::optional<std::string> operator()(int State::*m) const {
    const double* d = std::get_if<double>(&v);
    if (!d || !std::isfinite(*d)) return "not a finite number";
    // An int field loses the fraction; beyond the int range there is no value to keep.
    const double whole = std::trunc(*d);
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
      return "a number beyond the range of a whole-number field";
    s.*m = static_cast<int>(whole);
    return std::nullopt;
  }
  std::optional<std::string> operator()(std::optional<std::string> State::*m) const {
    if (std::holds_alternative<std::monostate>(v)) {
      (s.*m).reset();
      return std::nullopt;
    }
    const std::string* t = std::get_if<std::string>(&v);
    if (!t) return "not a text";
    s.*m = *t;
    return std::nullopt;
  }
  std::optional<std::string> operator()(std::string State::*) const { return "a field the store does not keep"; }
  std::optional<std::string> operator()(Strip State::*) const { return "a field the store does not keep"; }
};

template <typename T>
void bringIntoRange(T& value, std::string_view key, const StoreWarning& warn) {
  const T taken = value < 0 ? 0 : value > 100 ? 100 : value;
  if (taken == value) return;
  warn("local store: key " + std::string(key) + " holds " + formatNumber(value) + ", outside 0..100; taken as " +
       formatNumber(taken));
  value = taken;
}

// Whether the store already holds the field's value, as storeValue would make it. The save asks this
// of every key at every pass of the idle loop, so it reads the member without a visit.
bool holds(const StoreValue& stored, const State& s, const Field& f) {
  if (const auto* real = std::get_if<double State::*>(&f.member)) {
    const double* d = std::get_if<double>(&stored);
    return d && *d == s.**real;
  }
  if (const auto* whole = std::get_if<int State::*>(&f.member)) {
    const double* d = std::get_if<double>(&stored);
    return d && *d == static_cast<double>(s.**whole);
  }
  if (const auto* text = std::get_if<std::optional<std::string> State::*>(&f.member)) {
    const auto& value = s.**text;
    if (!value) return std::holds_alternative<std::monostate>(stored);
    const std::string* t = std::get_if<std::string>(&stored);
    return t && *t == *value;
  }
  return false;
}

StoreValue storeValue(const State& s, const Field& f) {
  struct Visitor {
    const State& s;
    StoreValue operator()(double State::*m) const { return s.*m; }
    StoreValue operator()(int State::*m) const { return static_cast<double>(s.*m); }
    StoreValue operator()(const std::optional<std::string> State::*m) const {
      if (!(s.*m)) return std::monostate{};
      return *(s.*m);
    }
    StoreValue operator()(std::string State::*m) const { return s.*m; }
    StoreValue operator()(Strip State::*) const { return std::monostate{}; }
  };
  return std::visit(Visitor{s}, f.member);
}

}  // namespace

void restore_local_store(Automat& a) {
  restore_local_store(a, [](const std::string& message) { std::cerr << "kwiba: " << message << '\n'; });
}

void restore_local_store(Automat& a, const StoreWarning& warn) {
  KeyValueStore& store = a.services().store;
  // `coins` marks a saved game; without it every field keeps its default.
  if (!store.get("coins")) return;
  std::string missing;
  int missingCount = 0;
  for (const Field* f : keptFields()) {
    std::optional<StoreValue> v = store.get(f->name);
    if (!v) {  // a key that this machine never leaves out: the store was written by another hand
      missing += (missing.empty() ? "" : ", ") + std::string(f->name);
      ++missingCount;
      continue;
    }
    if (auto why = std::visit(Taker{a, *f, *v}, f->member)) {
      std::string standing = formatField(a, *f);
      warn("local store: key " + std::string(f->name) + " holds " + describe(*v) + ", " + *why + "; the default " +
           (standing.empty() ? "nothing" : standing) + " stands");
    }
  }
  if (missingCount > 0)
    warn("local store: " + std::string(missingCount == 1 ? "the key " : "the keys ") + missing +
         (missingCount == 1 ? " is missing; it keeps its default" : " are missing; they keep their defaults"));
  bringIntoRange(a.vol, "vol", warn);
  bringIntoRange(a.auszahlquote, "auszahlquote", warn);
}

void save_local_store(Automat& a) {
  KeyValueStore& store = a.services().store;
  // The idle loop saves every fourth tick; a key whose value the last save wrote is not set again.
  auto& saved = a.savedGame;
  const auto& kept = keptFields();
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (saved.written && holds(saved.values[i], a, *kept[i])) continue;
    saved.values[i] = storeValue(a, *kept[i]);
    store.set(kept[i]->name, saved.values[i]);
  }
  // A failed flush loses nothing: the next pass writes every key and flushes again.
  saved.written = store.flush();
}

}  // namespace kwiba
