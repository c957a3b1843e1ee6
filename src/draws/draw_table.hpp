#pragma once
// A draw maps one percent roll (0..100) through bounds in ascending order: every bound that the roll
// passes overwrites the outcome, so the last bound passed decides.

#include <span>

namespace kwiba::draws {

enum class Passes {
  above,    // the roll is greater than the bound (the lower and the START draws; the first bound, 0, is
            // passed by every roll but 0 and so carries the outcome of 0 too)
  atLeast,  // the roll is at least the bound (the big draw)
};

struct DrawRow {
  int bound;
  int outcome;
};

// The outcome of the roll; the first row's outcome when no bound is passed.
constexpr int drawOutcome(std::span<const DrawRow> rows, Passes passes, int roll) {
  int outcome = rows.empty() ? 0 : rows.front().outcome;
  for (const DrawRow& row : rows)
    if (passes == Passes::above ? roll > row.bound : roll >= row.bound) outcome = row.outcome;
  return outcome;
}

}  // namespace kwiba::draws
