#include "core/install.hpp"

namespace kwiba {

void install_face(Program&) {}

}  // namespace kwiba
