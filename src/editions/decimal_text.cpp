#include "editions/decimal_text.hpp"

#include <charconv>

namespace kwiba {

std::string roundTripDecimal(double value) {
  if (value == 0) return "0";
  // The largest double written out whole has 309 digits.
  char buf[400];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : std::string("nan");
}

}  // namespace kwiba
