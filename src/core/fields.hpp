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
};

std::span<const Field> fields();
const Field* findField(std::string_view name);

// The field's value as the script driver prints it: numbers as the field holds them (whole reals
// without a fraction), texts in double quotes, an absent text as nothing, lists as quoted texts.
std::string formatField(const State& state, const Field& field);

// Sets the field from its script form; returns an error message, or nothing when it was set. It takes
// any number of the field's type; parseFieldInRange (core/saved_fields.hpp) keeps the money counters
// within their range.
std::optional<std::string> parseField(State& state, const Field& field, std::string_view text);

// A number in its script form, finite and the whole text; nothing for any other text.
std::optional<double> parseNumber(std::string_view text);
// A number as the script driver prints it.
std::string formatNumber(double value);

}  // namespace kwiba
