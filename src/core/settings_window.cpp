// The settings window: volume and payout-rate sliders, reset, full screen, quit and close.

#include "core/settings_window.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/fields.hpp"

namespace kwiba {
namespace {

constexpr int kOpenStep = 7, kClosingStep = 8, kClosedStep = 14;
constexpr double kTrack = 200;  // the knob's x runs over 0..200 of its slider

// The window's controls, found once when they are wired.
struct Controls {
  PicId window, background, slider[2], knob[2], close, reset, fullScreen, exit;
};

// The drag of one knob: which slider (0 volume, 1 payout rate, -1 none) and where the knob was grasped.
struct Drag {
  int slider = -1;
  double grasp = 0;
};

std::string percent(double value) { return formatNumber(value) + "%"; }

void setValue(Automat& a, int slider, int value) {
  if (slider == 0)
    a.vol = value;
  else
    a.auszahlquote = value;
}

void addMove(Automat& a, PicId pic, std::function<void(Automat&, const PointerEvent&)> move) {
  const PointerHandlers* had = a.pointers.handlers(pic);
  PointerHandlers h = had ? *had : PointerHandlers{};
  h.move = std::move(move);
  a.pointers.setHandlers(pic, std::move(h));
}

// terminateDrag: both drags end and the move handlers go.
void endDrag(Automat& a, const Controls& c, Drag& drag) {
  drag.slider = -1;
  for (PicId pic : {c.background, c.slider[0], c.slider[1], c.knob[0], c.knob[1]}) addMove(a, pic, nullptr);
}

// onSliderMove / onSliderMove2: the knob follows the pointer along its track, and the value follows it.
void followPointer(Automat& a, const Controls& c, const Drag& drag, int slider, const PointerEvent& e) {
  if (drag.slider != slider) return;
  const double sliderX = a.scene.stagePosition(c.slider[slider]).first;
  const double x = std::clamp(e.x - drag.grasp - sliderX, 0.0, kTrack);
  a.scene.moveX(c.knob[slider], x);
  const int value = slider_value(x);
  setValue(a, slider, value);
  a.scene.setText(c.knob[slider], percent(value));
}

// initDrag / initDrag2.
void beginDrag(Automat& a, const Controls& c, const std::shared_ptr<Drag>& drag, int slider, const PointerEvent& e) {
  drag->slider = slider;
  drag->grasp = e.x - a.scene.stagePosition(c.knob[slider]).first;
  auto follow = [c, drag, slider](Automat& m, const PointerEvent& ev) { followPointer(m, c, *drag, slider, ev); };
  for (PicId pic : {c.background, c.slider[slider], c.knob[slider]}) addMove(a, pic, follow);
  // A release anywhere, off the window too, ends the drag: the knob never sticks to the pointer.
  a.pointers.watchRelease([c, drag](Automat& m) {
    if (drag->slider >= 0) endDrag(m, c, *drag);
  });
}

Controls findControls(const Automat& a, PicId window) {
  const Scene& s = a.scene;
  Controls c{};
  c.window = window;
  c.background = s.child(window, "fenster_bg");
  c.slider[0] = s.child(window, "slider");
  c.slider[1] = s.child(window, "slider2");
  c.knob[0] = s.child(c.slider[0], "head");
  c.knob[1] = s.child(c.slider[1], "head");
  c.close = s.child(window, "tkv_close");
  c.reset = s.child(window, "m_reset");
  c.fullScreen = s.child(window, "m_vollbild");
  c.exit = s.child(window, "m_exit");
  return c;
}

void tkvClick_vollbild(Automat& a) {
  a.vollbild = a.vollbild == 0 ? 1 : 0;
  a.services().app.setExactFit(a.vollbild == 1);
}

PointerHandlers onClick(std::function<void(Automat&)> f) {
  PointerHandlers h;
  h.click = std::move(f);
  return h;
}

// Clip step 7: the controls are wired, the knobs show the settings, and the window stays open.
void window_open(Automat& a, ClipId self) {
  const Controls c = findControls(a, a.scene.clips().clip(self).picture);
  auto drag = std::make_shared<Drag>();
  auto terminateDrag = [c, drag](Automat& m, const PointerEvent&) { endDrag(m, c, *drag); };
  PointerHandlers close = onClick([self](Automat& m) { m.clipJump(self, kClosingStep); });
  close.release = terminateDrag;
  a.pointers.setHandlers(c.close, close);
  a.pointers.setHandlers(c.reset, onClick([self](Automat& m) {
                        m.restart = 1;
                        m.clipJump(self, kClosingStep);
                      }));
  a.pointers.setHandlers(c.exit, onClick([](Automat& m) { m.services().app.quit(); }));
  a.pointers.setHandlers(c.fullScreen, onClick(tkvClick_vollbild));
  PointerHandlers endsDrag;
  endsDrag.release = terminateDrag;
  for (int s = 0; s < 2; ++s) {
    PointerHandlers knob;
    knob.press = [c, drag, s](Automat& m, const PointerEvent& e) { beginDrag(m, c, drag, s, e); };
    a.pointers.setHandlers(c.knob[s], knob);
    a.pointers.setHandlers(c.slider[s], endsDrag);
  }
  a.pointers.setHandlers(c.background, endsDrag);

  a.scene.setText(c.knob[0], percent(a.vol));
  a.scene.moveX(c.knob[0], std::floor(a.vol * 2 + 0.5));
  a.scene.setText(c.knob[1], percent(std::floor(a.auszahlquote + 0.5)));
  a.scene.moveX(c.knob[1], std::floor(a.auszahlquote * 2.0 + 0.5));
  a.clipStop(self);
}

// Clip step 14: the window is closed; it is dropped, so that windows never pile up over a long run.
void window_closed(Automat& a, ClipId self) {
  a.fenster_schliessen = 0;
  a.clipStop(self);
  a.pointers.takeReleaseWatcher();  // a drag still going (the pointer held down) ends with the window
  a.scene.drop(a.scene.clips().clip(self).picture);
}

}  // namespace

int slider_value(double knobX) { return static_cast<int>(std::floor(knobX / 2 + 0.5)); }

void install_settings_window(Program& p) {
  p.clip("_fenster_menu", kOpenStep, window_open);
  p.clip("_fenster_menu", kClosedStep, window_closed);
}

}  // namespace kwiba
