// The web edition's two windows: the loading window, which rests at clip step 7 while the load runs
// and plays its closing from step 25 on, and the failure window.

#include "core/install.hpp"
#include "core/web_edition.hpp"

namespace kwiba {
namespace {

constexpr double kWindowX = 100, kWindowY = 150;
constexpr int kRestStep = 7, kRestEnd = 8, kClosedStep = 14;

PicId makeWindow(Automat& a, std::string_view name) {
  PicId w = a.scene.make(name);
  a.scene.setName(w, name);
  a.scene.place(w, kWindowX, kWindowY);
  return w;
}

}  // namespace

void make_web_windows(Automat& a) {
  a.scene.add(makeWindow(a, "fenster_laden"));
  makeWindow(a, "fenster_fehler");
}

void set_window_text(Automat& a, std::string_view window, std::string_view field, std::string_view text) {
  a.scene.setText(a.scene.child(a.scene.find(window), field), text);
}

void show_load_failure(Automat& a) {
  a.web.loadFailed = true;
  a.scene.add(a.scene.find("fenster_fehler"));
  set_window_text(a, "fenster_fehler", "text_fehler", kLoadFailedText);
  a.halt();
}

void install_loading_window(Program& p) {
  p.clip("fenster_laden", kRestEnd, [](Automat& a, ClipId self) {
    if (a.fenster_laden_schliessen == 0) a.clipJump(self, kRestStep);
  });
  p.clip("fenster_laden", kClosedStep, [](Automat& a, ClipId self) { a.clipStop(self); });
  // The local edition has no loading window; the flag that would close it is set all the same.
  p.phase("loading_window_close", 25).at(0, [](Automat& a) { a.fenster_laden_schliessen = 1; });
}

}  // namespace kwiba
