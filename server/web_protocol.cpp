/*
 * Turns a query into a load, a save or a refusal with its reason, and a saved state into the text
 * of a load reply. A query is decoded, its variables are sorted into slots, and the values are
 * checked before they enter a Spielstand; the first fault found becomes the BadRequest. Reading,
 * defaults and reply walk the one list from stored(), so position i means the same field in all
 * three.
 */
#include "web_protocol.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>

#include "editions/decimal_text.hpp"
#include "engine/state.hpp"
#include "engine/url_encoding.hpp"
#include "plain_decimal.hpp"

namespace kwiba::server {
namespace {

constexpr int kReplyFields = 17;
constexpr int kStatusField = 16;
constexpr std::size_t kMaxNumberBytes = 32;

// Built on the first call and shared by all later ones. It holds pointers into savedFields(), so
// that table must stay in place for the whole run.
const std::vector<const SavedField*>& stored() {
  static const std::vector<const SavedField*> fields = [] {
    std::vector<const SavedField*> out;
    for (const SavedField& f : savedFields())
      if (f.name() != "kundenid") out.push_back(&f);
    return out;
  }();
  return fields;
}

// Why the text is not one to store, or nothing: it must be UTF-8 (no overlong forms, no surrogates)
// without control characters (C0, DEL and C1).
std::optional<std::string> textFault(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    // least is the smallest code point that needs this many bytes: E0 80 80 decodes to 0, under
    // 0x800, and is refused as overlong. Leads C0 and C1 could only start overlong pairs, so no
    // branch takes them as a lead.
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
    // Checked before the loop reads ahead, so a sequence cut off at the end is refused and not
    // read past.
    if (i + length > text.size()) return "is not UTF-8";
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0u) != 0x80) return "is not UTF-8";
      // Each following byte adds six bits: C3 A9 starts at 3 and becomes (3 << 6) | 0x29 = 0xE9.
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
std::variant<SavedValue, std::string> readValue(const SavedField& f, const std::string& text) {
  const std::string name(f.variable);
  if (f.kind == SavedKind::text) {
    if (text.size() > kMaxTextBytes) return name + " is longer than " + std::to_string(kMaxTextBytes) + " bytes";
    if (auto fault = textFault(text)) return name + " " + *fault;
    return SavedValue{text};
  }
  // A text over the limit counts as no number and is never parsed; 32 bytes are still read.
  const auto decimal = text.size() > kMaxNumberBytes ? std::nullopt : readPlainDecimal(text);
  if (!decimal) return name + " is not a plain decimal number";
  if (f.kind != SavedKind::count && !decimal->fraction.empty()) return name + " is not a whole number";
  // The field's range is the machine's, bias included; the save comes without the bias, taken off in
  // doubles as the machine does. The table's bounds and biases are whole numbers.
  const auto low = static_cast<std::int64_t>(f.low - f.bias), high = static_cast<std::int64_t>(f.high - f.bias);
  // Compared as a decimal, before the conversion to double, so rounding cannot carry a value over
  // a bound. With low 0, high 10 and bias 1, the save may hold -1 to 9.
  if (!within(*decimal, low, high))
    return name + " lies outside " + std::to_string(low) + " to " + std::to_string(high);
  double number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);  // a plain decimal, read whole
  return SavedValue{number};
}

}  // namespace

std::span<const SavedField* const> storedFields() { return stored(); }

Spielstand newSpielstand(std::string kundenid) {
  const State fresh;
  Spielstand stand{std::move(kundenid), {}};
  for (const SavedField* f : stored())
    stand.values.push_back(f->kind == SavedKind::text ? SavedValue{savedText(fresh, *f)}
                                                      : SavedValue{savedNumber(fresh, *f)});
  return stand;
}

Request readRequest(const Variables& variables) {
  const auto& fields = stored();
  const std::string* kundenid = nullptr;
  const std::string* sending = nullptr;
  // Points into variables, null where a field was not sent; an empty value still counts as given.
  std::vector<const std::string*> given(fields.size(), nullptr);
  for (const auto& [name, value] : variables) {
    const std::string** slot = nullptr;
    if (name == "kundenid") slot = &kundenid;
    if (name == "sending") slot = &sending;
    for (std::size_t i = 0; i < fields.size() && !slot; ++i)
      if (name == fields[i]->variable) slot = &given[i];
    if (!slot) return BadRequest{"unknown variable " + web::urlEncode(name)};
    if (*slot) return BadRequest{name + " is given twice"};
    *slot = &value;
  }
  if (!kundenid) return BadRequest{"kundenid is missing"};
  if (auto why = checkKundenid(*kundenid)) return BadRequest{*why};
  if (!sending) {
    // Without sending, a single save variable refuses the request, so a save that lost its sending
    // is not answered as a load.
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (given[i]) return BadRequest{std::string(fields[i]->variable) + " belongs to a save, which lacks sending"};
    return LoadRequest{*kundenid};
  }
  if (*sending != "ok") return BadRequest{"sending is not ok"};
  SaveRequest save{Spielstand{*kundenid, {}}};
  // Walks the table and not the query, so the values line up with storedFields() whatever order
  // the variables came in.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!given[i]) return BadRequest{std::string(fields[i]->variable) + " is missing"};
    auto value = readValue(*fields[i], *given[i]);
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
  const auto& saved = stored();
  std::array<std::string, kReplyFields> fields;
  for (std::size_t i = 0; i < saved.size() && i < stand.values.size(); ++i) {
    if (saved[i]->replyField < 0) continue;
    const SavedValue& value = stand.values[i];
    // A place must lie in 0 to 15: the array ends at 16, which the status takes after the loop.
    fields[static_cast<std::size_t>(saved[i]->replyField)] =
        std::holds_alternative<double>(value) ? roundTripDecimal(std::get<double>(value))
                                              : std::get<std::string>(value);
  }
  fields[kStatusField] = "ok";
  std::string daten;
  // Empty fields keep their separators, 16 for 17 fields, so a value can be found by counting.
  for (int i = 0; i < kReplyFields; ++i) daten += (i ? ";" : "") + fields[static_cast<std::size_t>(i)];
  return "daten=" + web::urlEncode(daten);
}

}  // namespace kwiba::server
