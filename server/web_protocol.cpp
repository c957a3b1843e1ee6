#include "web_protocol.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "core/state.hpp"
#include "core/url_encoding.hpp"

namespace kwiba::server {
namespace {

constexpr double kMoney = 1e12;  // far beyond any play, far inside exact doubles
constexpr double kCount = 2147483647;

constexpr std::array kSaved{
    SavedVariable{"coins", "coins", 0, false, false, -kMoney, kMoney},
    SavedVariable{"d1", "spiele", 4, false, false, 0, kMoney},
    SavedVariable{"d2", "sonderspiele", 5, false, false, -kMoney, kMoney},
    SavedVariable{"d3", "vol", 6, false, false, 0, 100},
    SavedVariable{"d4", "auszahlquote", 7, false, true, 0, 100},
    SavedVariable{"d5", "muenzspeicher", 8, false, false, -kMoney, kMoney},
    SavedVariable{"d6", "ver", -1, true, false, 0, 16},
    SavedVariable{"d7", "ultra_sonderspiele", 9, false, true, -kCount, kCount},
    SavedVariable{"d8", "jackpot_L", 10, false, true, -kCount, kCount},
    SavedVariable{"d9", "jackpot_R", 11, false, true, -kCount, kCount},
    SavedVariable{"d10", "kwiba_risk", 12, false, true, -kCount, kCount},
    SavedVariable{"d11", "bonus_links_aktiv", 13, false, true, -kCount, kCount},
    SavedVariable{"d12", "bonus_rechts_aktiv", 14, false, true, -kCount, kCount},
};
constexpr int kReplyFields = 17;
constexpr int kStatusField = 16;
constexpr std::size_t kMaxNumberBytes = 32;

// Why the text is not one to store, or nothing: it must be UTF-8 (no overlong forms, no surrogates)
// without control characters (C0, DEL and C1).
std::optional<std::string> textFault(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    char32_t code = lead, least = 0;
    if (lead >= 0xf0 && lead <= 0xf4) {
      length = 4, code = lead & 0x07u, least = 0x10000;
    } else if (lead >= 0xe0 && lead <= 0xef) {
      length = 3, code = lead & 0x0fu, least = 0x800;
    } else if (lead >= 0xc2 && lead <= 0xdf) {
      length = 2, code = lead & 0x1fu, least = 0x80;
    } else if (lead >= 0x80) {
      return "is not UTF-8";
    }
    if (i + length > text.size()) return "is not UTF-8";
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0u) != 0x80) return "is not UTF-8";
      code = (code << 6) | (next & 0x3fu);
    }
    if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return "is not UTF-8";
    if (code < 0x20 || (code >= 0x7f && code <= 0x9f)) return "holds a control character";
    i += length;
  }
  return std::nullopt;
}

std::optional<std::string> checkKundenid(std::string_view id) {
  if (id.empty()) return "kundenid is empty";
  if (id.size() > kMaxKundenidBytes) return "kundenid is longer than " + std::to_string(kMaxKundenidBytes) + " bytes";
  if (auto fault = textFault(id)) return "kundenid " + *fault;
  return std::nullopt;
}

// The value of a save variable, or why it is not one.
std::variant<SavedValue, std::string> readValue(const SavedVariable& v, const std::string& text) {
  const std::string name(v.variable);
  if (v.text) {
    if (text.size() > static_cast<std::size_t>(v.max))
      return name + " is longer than " + formatNumber(v.max) + " bytes";
    if (auto fault = textFault(text)) return name + " " + *fault;
    return SavedValue{text};
  }
  double number = 0;
  if (text.empty() || text.size() > kMaxNumberBytes) return name + " is not a decimal number";
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(number))
    return name + " is not a decimal number";
  if (v.whole && number != std::trunc(number)) return name + " is not a whole number";
  if (number < v.min || number > v.max)
    return name + " lies outside " + formatNumber(v.min) + " to " + formatNumber(v.max);
  return SavedValue{number == 0 ? 0.0 : number};  // no -0 in the database
}

}  // namespace

std::span<const SavedVariable> savedVariables() { return kSaved; }

Spielstand newSpielstand(std::string kundenid) {
  const State s;
  const std::array<SavedValue, kSaved.size()> defaults{
      s.coins - kMoneyBias,
      s.spiele,
      s.sonderspiele - kMoneyBias,
      s.vol,
      static_cast<double>(s.auszahlquote),
      s.muenzspeicher - kMoneyBias,
      s.ver,
      static_cast<double>(s.ultra_sonderspiele),
      static_cast<double>(s.jackpot_L),
      static_cast<double>(s.jackpot_R),
      static_cast<double>(s.kwiba_risk),
      static_cast<double>(s.bonus_links_aktiv),
      static_cast<double>(s.bonus_rechts_aktiv),
  };
  return Spielstand{std::move(kundenid), {defaults.begin(), defaults.end()}};
}

Request readRequest(const Variables& variables) {
  const std::string* kundenid = nullptr;
  const std::string* sending = nullptr;
  std::array<const std::string*, kSaved.size()> given{};
  for (const auto& [name, value] : variables) {
    const std::string** slot = nullptr;
    if (name == "kundenid") slot = &kundenid;
    if (name == "sending") slot = &sending;
    for (std::size_t i = 0; i < kSaved.size() && !slot; ++i)
      if (name == kSaved[i].variable) slot = &given[i];
    if (!slot) return BadRequest{"unknown variable " + web::urlEncode(name)};
    if (*slot) return BadRequest{name + " is given twice"};
    *slot = &value;
  }
  if (!kundenid) return BadRequest{"kundenid is missing"};
  if (auto why = checkKundenid(*kundenid)) return BadRequest{*why};
  if (!sending) {
    for (std::size_t i = 0; i < kSaved.size(); ++i)
      if (given[i]) return BadRequest{std::string(kSaved[i].variable) + " belongs to a save, which lacks sending"};
    return LoadRequest{*kundenid};
  }
  if (*sending != "ok") return BadRequest{"sending is not ok"};
  SaveRequest save{Spielstand{*kundenid, {}}};
  for (std::size_t i = 0; i < kSaved.size(); ++i) {
    if (!given[i]) return BadRequest{std::string(kSaved[i].variable) + " is missing"};
    auto value = readValue(kSaved[i], *given[i]);
    if (auto* why = std::get_if<std::string>(&value)) return BadRequest{*why};
    save.stand.values.push_back(std::get<SavedValue>(std::move(value)));
  }
  return save;
}

Request readQuery(std::string_view query) {
  std::optional<web::Variables> variables = web::decodeVariables(query);
  if (!variables) return BadRequest{"the query is not URL-encoded variables"};
  return readRequest(*variables);
}

std::string loadReply(const Spielstand& stand) {
  std::array<std::string, kReplyFields> fields;
  for (std::size_t i = 0; i < kSaved.size() && i < stand.values.size(); ++i) {
    if (kSaved[i].replyField < 0) continue;
    const SavedValue& value = stand.values[i];
    fields[kSaved[i].replyField] =
        std::holds_alternative<double>(value) ? formatNumber(std::get<double>(value)) : std::get<std::string>(value);
  }
  fields[kStatusField] = "ok";
  std::string daten;
  for (int i = 0; i < kReplyFields; ++i) daten += (i ? ";" : "") + fields[i];
  return "daten=" + web::urlEncode(daten);
}

std::string formatNumber(double value) {
  // Fixed notation, shortest that reads back the same: the machine reads plain decimals.
  std::array<char, 1100> buffer{};
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  return error == std::errc{} ? std::string(buffer.data(), end) : std::string("0");
}

}  // namespace kwiba::server
