// The machine's program: every subsystem installs its phases, the base game and the editions first.

#include "machine/program.hpp"

#include "base_game/install_base_game.hpp"
#include "draws/install_draws.hpp"
#include "editions/install_editions.hpp"
#include "face/install_face.hpp"
#include "ladders/install_ladders.hpp"
#include "topwins/install_topwins.hpp"

namespace kwiba {

const Program& machineProgram() {
  static const Program program = [] {
    Program p;
    install_base_game(p);
    install_editions(p);
    install_face(p);
    install_ladders(p);
    install_draws(p);
    install_topwins(p);
    return p;
  }();
  return program;
}

}  // namespace kwiba
