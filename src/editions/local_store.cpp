// The local edition keeps the saved fields that are local in the local key-value store: restored
// once at step 2, written and flushed at every pass of step 33.

#include "editions/local_store.hpp"

#include <cmath>
#include <iostream>
#include <string_view>
#include <vector>

#include "editions/saved_fields.hpp"

namespace kwiba {
namespace {

// The saved fields that the local store keeps, in the order of their keys.
const std::vector<const SavedField*>& keptFields() {
  static const std::vector<const SavedField*> kept = [] {
    std::vector<const SavedField*> out;
    for (const SavedField& f : savedFields())
      if (f.local) out.push_back(&f);
    return out;
  }();
  return kept;
}

std::string describe(const StoreValue& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "nothing"; }
    std::string operator()(double d) const { return formatNumber(d); }
    std::string operator()(const std::string& s) const { return "the text \"" + s + "\""; }
  };
  return std::visit(Visitor{}, v);
}

// The number that a stored value holds; nothing for a text, nothing stored or a number that is not finite.
std::optional<double> storedNumber(const StoreValue& v) {
  const double* d = std::get_if<double>(&v);
  if (!d || !std::isfinite(*d)) return std::nullopt;
  return *d;
}

// Takes a stored value into its field; a customer number that is not a text keeps its default.
void take(State& s, const SavedField& f, const StoreValue& v, const StoreWarning& warn) {
  if (f.kind != SavedKind::text) {
    const std::optional<double> held = storedNumber(v);
    const double taken = loadedValue(f, held);
    if (auto outside = clampedPercent(f, held))
      warn("local store: key " + std::string(f.name()) + " holds " + formatNumber(*held) + ", " + *outside +
           "; taken as " + formatNumber(taken));
    setHeldNumber(s, f, taken);
    return;
  }
  auto* text = std::get_if<std::optional<std::string> State::*>(&f.field->member);
  if (!text) return;
  if (std::holds_alternative<std::monostate>(v)) {
    (s.**text).reset();
  } else if (const std::string* t = std::get_if<std::string>(&v)) {
    s.**text = *t;
  } else {
    const std::string standing = formatField(s, *f.field);
    warn("local store: key " + std::string(f.name()) + " holds " + describe(v) + ", not a text; the default " +
         (standing.empty() ? "nothing" : standing) + " stands");
  }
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
  std::vector<std::pair<const SavedField*, StoreValue>> stored;
  std::string missing;
  int missingCount = 0;
  for (const SavedField* f : keptFields()) {
    std::optional<StoreValue> v = store.get(f->name());
    if (!v) {  // a key that this machine never leaves out: the store was written by another hand
      missing += (missing.empty() ? "" : ", ") + std::string(f->name());
      ++missingCount;
      continue;
    }
    // A state that the machine cannot count is not played: nothing of it is taken.
    if (auto why = uncountable(*f, storedNumber(*v))) {
      warn("local store: key " + std::string(f->name()) + " holds " + describe(*v) + ", " + *why +
           "; the machine starts from its defaults");
      return;
    }
    stored.emplace_back(f, std::move(*v));
  }
  if (missingCount > 0)
    warn("local store: " + std::string(missingCount == 1 ? "the key " : "the keys ") + missing +
         (missingCount == 1 ? " is missing; it keeps its default" : " are missing; they keep their defaults"));
  for (const auto& [f, v] : stored) take(a, *f, v, warn);
}

void save_local_store(Automat& a) {
  KeyValueStore& store = a.services().store;
  // The idle loop saves every fourth tick; a key whose value the last save wrote is not set again.
  auto& saved = a.savedGame;
  const auto& kept = keptFields();
  saved.values.resize(kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (saved.written && holds(saved.values[i], a, *kept[i]->field)) continue;
    saved.values[i] = storeValue(a, *kept[i]->field);
    store.set(kept[i]->name(), saved.values[i]);
  }
  // A failed flush loses nothing: the next pass writes every key and flushes again.
  saved.written = store.flush();
}

}  // namespace kwiba
