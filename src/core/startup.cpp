// Start-up, steps 1 to 29: defaults and sounds, the scene, the controls, the display refresh.

#include "core/install.hpp"
#include "core/local_store.hpp"
#include "core/panel.hpp"
#include "core/scene_build.hpp"
#include "face/digit_displays.hpp"

namespace kwiba {
namespace {

void boot_defaults(Automat& a) {
  a.makeSoundPairs();
  State& state = a;
  state = State{};  // io 2 and ver "V1.02" are among the defaults
  state.kundenid = a.services().launch.kundenid;
  state.hostname = a.services().launch.hostname;
  // The local edition has no server address.
  state.link.clear();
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
}

void addTapTarget(Automat& a, std::string_view name, double x, double y) {
  PicId p = a.scene.make(name);
  a.scene.setName(p, name);
  a.scene.place(p, x, y);
  a.scene.add(p);
}

void boot_display_timer(Automat& a) {
  addTapTarget(a, "display_muenzspeicher2", 290, -3);
  addTapTarget(a, "display_coins2", 400, -2);
  a.startTimer(120, d_coin);
}

}  // namespace

void install_startup(Program& p) {
  p.phase("boot_defaults", 1).at(0, boot_defaults);
  p.phase("boot_scene", 2).at(0, boot_scene);
  p.phase("boot_controls", 3).at(0, boot_controls);
  p.phase("boot_display_timer", 6).at(0, boot_display_timer);
  // The local edition has no loading window; the flag that would close it is set all the same.
  p.phase("loading_window_close", 25).at(0, [](Automat& a) { a.fenster_laden_schliessen = 1; });
}

}  // namespace kwiba
