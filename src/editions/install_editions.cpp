/*
 * Adds the web edition's phases in one call; the local store's functions register none.
 */
#include "editions/install_editions.hpp"

namespace kwiba {

void install_editions(Program& p) {
  install_web_edition_load(p);
  install_web_edition_save(p);
  install_web_load_hold(p);
  install_loading_window(p);
}

}  // namespace kwiba
