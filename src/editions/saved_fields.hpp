#pragma once
// The fields that outlast a run, in one table: the local store keeps them under their names, the web
// edition's save sends them as its variables and its load reply carries them at their places, and the
// server stores them. Their defaults are those of a fresh State. No platform header may come in here:
// the server links this too.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/fields.hpp"

namespace kwiba {

enum class SavedKind {
  count,    // cents or games, fractions allowed: a double counts them one by one only up to 2^53
  whole,    // a whole number, held in an int
  percent,  // a whole number; one outside its range is taken at the nearest end
  text,
};

struct SavedField {
  const Field* field;  // name, type and member in the field table
  SavedKind kind;
  double bias;         // held on top of the value that the web edition sends and loads
  double low, high;    // the range of a number as the field holds it, bias included: what the machine counts with
  std::string_view variable;  // in the web save's query
  int savePlace;              // the variable's place in that query
  int replyField;             // the place in the load reply's daten; -1 where it carries none
  bool local;                 // kept by the local store

  std::string_view name() const { return field->name; }
};

// In the order in which the local store writes them; the web save sends them by savePlace.
std::span<const SavedField> savedFields();
const SavedField* findSavedField(std::string_view name);

// The number as the web edition sends it: the field's value without its bias.
double savedNumber(const State& state, const SavedField& f);
// The text of a text field; an absent one as the empty text.
std::string savedText(const State& state, const SavedField& f);
// Sets a number field to a value as the field holds it, bias included, one that loadedValue gave; an
// int field loses the fraction.
void setHeldNumber(State& state, const SavedField& f, double held);

// A number loaded into its field (from the web load's reply or the local store) as the field holds it,
// bias included, or nothing where the value holds no number. The machine cannot count with a count
// that is no number, nor with a count or whole number outside the field's range: why, or nothing when
// it can. A state that holds such a value is not played.
std::optional<std::string> uncountable(const SavedField& f, std::optional<double> held);
// The value the field takes then: a count as it stands, a whole number cut toward zero, a percent taken
// at the nearest end of its range; a whole number or percent that is no number gives 0.
double loadedValue(const SavedField& f, std::optional<double> held);
// Why loadedValue takes a percent at an end of its range ("outside low..high"), or nothing where it
// takes the value as loaded.
std::optional<std::string> clampedPercent(const SavedField& f, std::optional<double> held);

// Why a number that a save sends without the bias is none that the field holds (a fraction where a
// whole number belongs, or a value outside its range), or nothing. The server stores only numbers that
// pass this.
std::optional<std::string> unsavable(const SavedField& f, double sent);

// Sets the field from its script form as parseField does, where a money counter takes no amount that
// the machine could not count with; the other numbers keep the whole range of their kind.
std::optional<std::string> parseFieldInRange(State& state, const Field& field, std::string_view text);

}  // namespace kwiba
