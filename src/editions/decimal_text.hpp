#pragma once
// Numbers as the web edition and its server write them: plain decimal text.

#include <string>

namespace kwiba {

// Whole numbers without a point, fractions with as many places as they need to read back as the same
// number, never an exponent; -0 as 0. A value that is no finite number has no decimal form and comes
// out as "inf", "-inf" or "nan", which no reader of decimals takes for a number.
std::string roundTripDecimal(double value);

}  // namespace kwiba
