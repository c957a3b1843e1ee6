#include "core/install.hpp"

namespace kwiba {

const Program& machineProgram() {
  static const Program program = [] {
    Program p;
    install_startup(p);
    install_face(p);
    return p;
  }();
  return program;
}

}  // namespace kwiba
