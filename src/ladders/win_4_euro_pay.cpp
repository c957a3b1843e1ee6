#include "ladders/ladder_phases.hpp"

namespace kwiba::ladders {

void install_win_4_euro_pay(Program&) {}

}  // namespace kwiba::ladders
