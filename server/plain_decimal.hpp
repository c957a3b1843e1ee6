#pragma once
// A number of a save as the machine writes it (the editions' roundTripDecimal): -?DIGITS(.DIGITS)?, without a
// leading zero before another digit, a trailing zero after the point, or -0. Its range is judged on
// the text, so that a number past what a double holds exactly is refused rather than rounded into it.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kwiba::server {

struct PlainDecimal {
  bool negative = false;
  std::string_view whole;     // "0", or digits that begin with another digit
  std::string_view fraction;  // the digits after the point, empty for a whole number
};

std::optional<PlainDecimal> readPlainDecimal(std::string_view text);

// Whether low <= number <= high, exactly.
bool within(const PlainDecimal& number, std::int64_t low, std::int64_t high);

}  // namespace kwiba::server
