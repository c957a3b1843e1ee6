#pragma once
// The one table of the machine's state fields by name: the script driver, the local store and the web
// edition read and write fields through it.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/state.hpp"

namespace kwiba {

enum class FieldType { integer, real, text, optionalText, list };

struct Field {
  std::string_view name;
  FieldType type;
  std::variant<int State::*, double State::*, std::string State::*, std::optional<std::string> State::*,
               Strip State::*>
      member;
  bool kept;  // kept by the local store
};

std::span<const Field> fields();
const Field* findField(std::string_view name);

// The field's value as the script driver prints it: numbers as the field holds them (whole reals
// without a fraction), texts in double quotes, an absent text as nothing, lists as quoted texts.
std::string formatField(const State& state, const Field& field);

// Sets the field from its script form; returns an error message, or nothing when it was set.
std::optional<std::string> parseField(State& state, const Field& field, std::string_view text);

// Why a value cannot stand in the field, or nothing when it can: the three counters held with the money
// bias take no value below the bias (no amount to show or pay out) nor above 2^53, where a double stops
// counting whole cents exactly (and a payment of 100 leaves the counter as it was).
std::optional<std::string> outsideCountableRange(const Field& field, double value);

// A number as the script driver prints it.
std::string formatNumber(double value);

}  // namespace kwiba
