#include "topwins/special_games_award.hpp"

namespace kwiba::topwins {

void install_special_games_award(Program&, const AwardCopy&) {}

}  // namespace kwiba::topwins
