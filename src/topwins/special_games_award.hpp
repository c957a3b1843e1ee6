#pragma once
// The award loop that counts a top win's special games, four at a time, as ultra special games. The
// program holds it four times, once inside each top win; a copy is its first step N, five holding steps
// N..N+4 on which its owner may blink a lamp, and the award step N+5.

#include <array>
#include <string_view>

#include "engine/program.hpp"

namespace kwiba::topwins {

struct AwardCopy {
  std::string_view phase;  // the name its steps carry
  int first;               // N
  // The owner's actions on the holding steps N..N+4 (a crown win's lamp blink); empty ones hold.
  std::array<StepAction, 5> holding;
};

void install_special_games_award(Program& p, const AwardCopy& copy);

}  // namespace kwiba::topwins
