#pragma once
// The editions' phases, the web edition's load and save and their windows; install_editions installs
// them all.

#include "engine/automat.hpp"
#include "engine/program.hpp"

namespace kwiba {

void install_editions(Program& p);

void install_web_edition_load(Program& p);
void install_web_edition_save(Program& p);
void install_web_load_hold(Program& p);
void install_loading_window(Program& p);

}  // namespace kwiba
