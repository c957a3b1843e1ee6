// The machine's program: every subsystem installs its phases, the base game first.

#include "machine/program.hpp"

#include "base_game/install.hpp"
#include "draws/install_draws.hpp"
#include "face/install_face.hpp"
#include "ladders/install_ladders.hpp"
#include "topwins/install_topwins.hpp"

namespace kwiba {

const Program& machineProgram() {
  static const Program program = [] {
    Program p;
    install_core(p);
    install_face(p);
    install_ladders(p);
    install_draws(p);
    install_topwins(p);
    return p;
  }();
  return program;
}

}  // namespace kwiba
