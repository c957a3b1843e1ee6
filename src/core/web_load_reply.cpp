// handleLoadSuccessful: the fields of the load reply's `daten` into the state. An absent or empty field
// leaves its state field as it is; so does one that is not a finite number or lies outside what the
// machine counts, which is logged once a run.

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/saved_fields.hpp"
#include "core/url_encoding.hpp"
#include "core/web_edition.hpp"

namespace kwiba {
namespace {

// Fields 1-3 and 15 are not read; field 16 is the status.
constexpr std::size_t kStatusField = 16;
constexpr std::string_view kKept = "; the field keeps its value";

// A decimal number, blanks around it allowed; nothing for any other text or a number beyond the finite.
std::optional<double> decimal(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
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

void logOnce(Automat& a, const SavedField& f, std::string_view text, const std::string& why) {
  const std::uint32_t bit = std::uint32_t{1} << f.replyField;
  if (a.web.loggedFields & bit) return;
  a.web.loggedFields |= bit;
  a.warn("handleLoadSuccessful", "field " + std::to_string(f.replyField) + " (" + std::string(f.name()) +
                                     ") of the load reply holds \"" + std::string(text) + "\", " + why);
}

void take(Automat& a, const SavedField& f, std::string_view text) {
  std::optional<double> value = decimal(text);
  if (!value) return logOnce(a, f, text, "not a finite number" + std::string(kKept));
  if (f.kind != SavedKind::count) *value = std::trunc(*value);
  const double held = *value + f.bias;
  // A value beyond what the machine counts would stick: a credit of 1e308 is not lessened by a payout,
  // and the server refuses every save that carries it.
  if (auto why = outsideRange(f, held)) return logOnce(a, f, text, *why + std::string(kKept));
  const double taken = intoRange(f, held);
  if (taken != held)
    logOnce(a, f, text, "outside " + formatNumber(f.low) + ".." + formatNumber(f.high) + ", so taken as the nearest end");
  setSavedNumber(a, f, taken - f.bias);
}

}  // namespace

void handleLoadSuccessful(Automat& a, std::string_view body) {
  if (a.web.loadAccepted) return;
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
  for (const SavedField& f : savedFields()) {
    if (f.replyField < 0) continue;
    const auto index = static_cast<std::size_t>(f.replyField);
    if (index < fields.size() && !fields[index].empty()) take(a, f, fields[index]);
  }
  if (kStatusField < fields.size() && !fields[kStatusField].empty()) a.ok_2 = std::string(fields[kStatusField]);
}

}  // namespace kwiba
