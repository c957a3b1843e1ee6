/*
 * Builds the program on the first call, running the four install functions in order; later calls
 * share it.
 */
#include "core/install.hpp"

namespace kwiba {

const Program& machineProgram() {
  static const Program program = [] {
    Program p;
    install_startup(p);
    install_face(p);
    install_display_taps(p);
    install_settings_window(p);
    return p;
  }();
  return program;
}

}  // namespace kwiba
