// The draw table: the last bound passed decides, by the draw's own comparison.

#include <gtest/gtest.h>

#include <array>

#include "draws/draw_table.hpp"

namespace kwiba {
namespace {

using draws::DrawRow;
using draws::Passes;

// Under above, a roll of 70 has not passed the bound 70 and still gives 10; under atLeast it gives
// 20. Roll 0 is not above the first bound either, yet gives 10: the first row also serves when no
// bound is passed.
TEST(DrawTable, TheLastBoundPassedDecidesOnBothSidesOfEachBound) {
  constexpr std::array<DrawRow, 3> rows = {{{0, 10}, {70, 20}, {98, 30}}};
  struct Case {
    Passes passes;
    int roll, outcome;
  };
  for (const Case& c : {Case{Passes::above, 0, 10}, Case{Passes::above, 70, 10}, Case{Passes::above, 71, 20},
                        Case{Passes::above, 98, 20}, Case{Passes::above, 99, 30}, Case{Passes::above, 100, 30},
                        Case{Passes::atLeast, 0, 10}, Case{Passes::atLeast, 69, 10}, Case{Passes::atLeast, 70, 20},
                        Case{Passes::atLeast, 97, 20}, Case{Passes::atLeast, 98, 30}})
    EXPECT_EQ(draws::drawOutcome(rows, c.passes, c.roll), c.outcome) << c.roll;
}

}  // namespace
}  // namespace kwiba
