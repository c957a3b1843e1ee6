// handleLoadSuccessful: the fields of the load reply's `daten` into the state. An absent or empty field
// leaves its state field as it is, and every other one is taken as the table of saved fields says; a
// reply with a value that the machine cannot count ends the load as a failed one, and nothing of it is
// taken.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "editions/saved_fields.hpp"
#include "editions/web_edition.hpp"
#include "engine/fields.hpp"
#include "engine/url_encoding.hpp"

namespace kwiba {
namespace {

// Fields 1-3 and 15 are not read; field 16 is the status.
constexpr std::size_t kStatusField = 16;

// A decimal number, blanks around it and a leading '+' allowed; nothing for any other text, an infinity
// or a number beyond what a double holds.
std::optional<double> decimal(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return parseNumber(text);
}

std::vector<std::string_view> splitFields(std::string_view daten) {
  std::vector<std::string_view> out;
  for (std::size_t start = 0;;) {
    const std::size_t end = daten.find(';', start);
    out.push_back(daten.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

std::string fieldHolds(const SavedField& f, std::string_view text) {
  return "field " + std::to_string(f.replyField) + " (" + std::string(f.name()) + ") of the load reply holds \"" +
         oneLine(text) + "\"";
}

void logOnce(Automat& a, const SavedField& f, std::string_view text, const std::string& why) {
  const std::uint32_t bit = std::uint32_t{1} << f.replyField;
  if (a.web.loggedFields & bit) return;
  a.web.loggedFields |= bit;
  a.warn("handleLoadSuccessful", fieldHolds(f, text) + ", " + why);
}

struct Taken {
  const SavedField* field;
  double held;
};

// The value that the field's text gives, or nothing when the machine cannot count with it: then the
// load has failed.
std::optional<Taken> take(Automat& a, const SavedField& f, std::string_view text) {
  std::optional<double> held = decimal(text);
  if (held) *held = (f.kind == SavedKind::count ? *held : std::trunc(*held)) + f.bias;
  if (auto why = uncountable(f, held)) {
    // Played, such a state would be saved over the one the server keeps.
    a.warn("handleLoadSuccessful", fieldHolds(f, text) + ", " + *why + "; the load fails and nothing is saved");
    show_load_failure(a);
    return std::nullopt;
  }
  if (auto outside = clampedPercent(f, held)) logOnce(a, f, text, *outside + ", so taken as the nearest end");
  return Taken{&f, loadedValue(f, held)};
}

}  // namespace

void handleLoadSuccessful(Automat& a, std::string_view body) {
  if (a.web.loadAccepted || a.web.loadFailed) return;
  const std::optional<web::Variables> variables = web::decodeVariables(body);
  if (!variables) {
    if (!a.web.loggedMalformedReply)
      a.warn("handleLoadSuccessful", "a load reply that is not URL-encoded variables; nothing of it is taken");
    a.web.loggedMalformedReply = true;
    return;
  }
  std::string_view daten;
  for (const auto& [name, value] : *variables)
    if (name == "daten") {
      daten = value;
      break;
    }
  const std::vector<std::string_view> fields = splitFields(daten);
  std::vector<Taken> taken;
  for (const SavedField& f : savedFields()) {
    if (f.replyField < 0) continue;
    const auto index = static_cast<std::size_t>(f.replyField);
    if (index >= fields.size() || fields[index].empty()) continue;
    const std::optional<Taken> value = take(a, f, fields[index]);
    if (!value) return;
    taken.push_back(*value);
  }
  for (const Taken& t : taken) setHeldNumber(a, *t.field, t.held);
  if (kStatusField < fields.size() && !fields[kStatusField].empty()) a.ok_2 = std::string(fields[kStatusField]);
}

}  // namespace kwiba
