#include "plain_decimal.hpp"

#include <algorithm>
#include <string>

namespace kwiba::server {
namespace {

bool digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Below zero, zero or above zero as the number is less than, equal to or greater than the bound.
int compare(const PlainDecimal& number, std::int64_t bound) {
  if (number.negative != (bound < 0)) return number.negative ? -1 : 1;
  const std::uint64_t magnitude =
      bound < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(bound) : static_cast<std::uint64_t>(bound);
  const std::string boundDigits = std::to_string(magnitude);
  // Of two runs of digits without leading zeros, the longer is the larger.
  int order = number.whole.size() != boundDigits.size() ? (number.whole.size() < boundDigits.size() ? -1 : 1)
                                                         : number.whole.compare(boundDigits);
  if (order == 0 && !number.fraction.empty()) order = 1;
  return number.negative ? -order : order;
}

}  // namespace

std::optional<PlainDecimal> readPlainDecimal(std::string_view text) {
  PlainDecimal number;
  if (text.starts_with('-')) {
    number.negative = true;
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  number.whole = text.substr(0, point);
  if (point != std::string_view::npos) {
    number.fraction = text.substr(point + 1);
    if (!digits(number.fraction) || number.fraction.ends_with('0')) return std::nullopt;
  }
  if (!digits(number.whole) || (number.whole.size() > 1 && number.whole.starts_with('0'))) return std::nullopt;
  if (number.negative && number.whole == "0" && number.fraction.empty()) return std::nullopt;
  return number;
}

bool within(const PlainDecimal& number, std::int64_t low, std::int64_t high) {
  return compare(number, low) >= 0 && compare(number, high) <= 0;
}

}  // namespace kwiba::server
