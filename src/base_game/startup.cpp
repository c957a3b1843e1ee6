// Start-up: defaults and sounds, the scene, the controls; the face makes the digit glyphs (step 4) and
// starts the display refresh (step 6), and the web edition's load runs between them (web_edition_*.cpp).

#include "base_game/install_base_game.hpp"
#include "base_game/panel.hpp"
#include "base_game/scene_build.hpp"
#include "editions/local_store.hpp"
#include "editions/web_address.hpp"
#include "editions/web_edition.hpp"

namespace kwiba {
namespace {

void boot_defaults(Automat& a) {
  a.makeSoundPairs();
  State& state = a;
  state = State{};  // ver "V1.02" is among the defaults
  const LaunchParameters& launch = a.services().launch;
  state.io = launch.io >= 0 && launch.io <= 1 ? launch.io : 2;
  state.kundenid = launch.kundenid;
  state.hostname = launch.hostname;
  state.link = web::serverLink(state.io, state.hostname);
  if (state.io <= 1 && state.link.empty())
    a.warn("boot_defaults", state.io == 0 && state.hostname
                                ? "the server \"" + *state.hostname +
                                      "\" is no host name or IP address with an optional :PORT; the load fails and nothing is sent"
                                : "the web edition has no server; the load fails and nothing is sent");
}

void boot_scene(Automat& a) {
  build_scene(a);
  if (a.io > 1) restore_local_store(a);
}

void boot_controls(Automat& a) {
  attach_panel_handlers(a);
  a.walzenpanel = a.scene.make("walzenpanel");
  a.scene.setName(a.walzenpanel, "walzenpanel");
  a.scene.place(a.walzenpanel, 137, 245);
  a.scene.add(a.walzenpanel);
  if (a.io <= 1) make_web_windows(a);
}

}  // namespace

void install_startup(Program& p) {
  p.phase("boot_defaults", 1).at(0, boot_defaults);
  p.phase("boot_scene", 2).at(0, boot_scene);
  p.phase("boot_controls", 3).at(0, boot_controls);
}

}  // namespace kwiba
