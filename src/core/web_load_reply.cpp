// handleLoadSuccessful: the fields of the load reply's `daten` into the state. An absent or empty field
// leaves its state field as it is; so does one that is not a finite number, which is logged once a run.

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/url_encoding.hpp"
#include "core/web_edition.hpp"

namespace kwiba {
namespace {

enum class Read { number, whole };

struct LoadField {
  int index;  // the field's number in `daten`
  std::string_view name;
  std::variant<double State::*, int State::*> member;
  Read read;
  double bias;
  bool percent;  // 0..100
};

// Fields 1-3 and 15 are not read; field 16 is the status.
const LoadField kLoadFields[] = {
    {0, "coins", &State::coins, Read::number, kMoneyBias, false},
    {4, "spiele", &State::spiele, Read::number, 0, false},
    {5, "sonderspiele", &State::sonderspiele, Read::number, kMoneyBias, false},
    {6, "vol", &State::vol, Read::whole, 0, true},
    {7, "auszahlquote", &State::auszahlquote, Read::whole, 0, true},
    {8, "muenzspeicher", &State::muenzspeicher, Read::number, kMoneyBias, false},
    {9, "ultra_sonderspiele", &State::ultra_sonderspiele, Read::whole, 0, false},
    {10, "jackpot_L", &State::jackpot_L, Read::whole, 0, false},
    {11, "jackpot_R", &State::jackpot_R, Read::whole, 0, false},
    {12, "kwiba_risk", &State::kwiba_risk, Read::whole, 0, false},
    {13, "bonus_links_aktiv", &State::bonus_links_aktiv, Read::whole, 0, false},
    {14, "bonus_rechts_aktiv", &State::bonus_rechts_aktiv, Read::whole, 0, false},
};
constexpr std::size_t kStatusField = 16;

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

void logOnce(Automat& a, const LoadField& f, std::string_view text, const std::string& why) {
  const std::uint32_t bit = std::uint32_t{1} << f.index;
  if (a.web.loggedFields & bit) return;
  a.web.loggedFields |= bit;
  a.warn("handleLoadSuccessful", "field " + std::to_string(f.index) + " (" + std::string(f.name) + ") of the load reply holds \"" +
                                     std::string(text) + "\", " + why + "; the field keeps its value");
}

void take(Automat& a, const LoadField& f, std::string_view text) {
  std::optional<double> value = decimal(text);
  if (!value) return logOnce(a, f, text, "not a finite number");
  if (f.read == Read::whole) {
    *value = std::trunc(*value);
    if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
      return logOnce(a, f, text, "beyond the range of a whole number");
  }
  if (f.percent && (*value < 0 || *value > 100)) {
    logOnce(a, f, text, "outside 0..100, so taken as the nearest end");
    *value = *value < 0 ? 0 : 100;
  }
  if (const auto* real = std::get_if<double State::*>(&f.member))
    a.**real = *value + f.bias;
  else
    a.*std::get<int State::*>(f.member) = static_cast<int>(*value);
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
  for (const LoadField& f : kLoadFields) {
    const auto index = static_cast<std::size_t>(f.index);
    if (index < fields.size() && !fields[index].empty()) take(a, f, fields[index]);
  }
  if (kStatusField < fields.size() && !fields[kStatusField].empty()) a.ok_2 = std::string(fields[kStatusField]);
}

}  // namespace kwiba
