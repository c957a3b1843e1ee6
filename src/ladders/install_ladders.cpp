#include "ladders/install_ladders.hpp"

namespace kwiba {

void install_ladders(Program&) {}

}  // namespace kwiba
