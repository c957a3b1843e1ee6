// The way from the player's hand to the machine: SDL mouse events (button down, motion, button up) go
// into the app's own event queue, at several window sizes and in full screen, aimed at the middle of
// each panel button, both display taps and the settings window's controls, and along the sliders'
// tracks; each press must arrive as what its control does, and a press outside every control changes
// nothing.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/desktop_app.hpp"
#include "assets/placements.hpp"
#include "assets/symbol_sizes.hpp"
#include "console/script.hpp"
#include "core/fields.hpp"
#include "headless_app.hpp"

namespace kwiba {
namespace {

struct WindowCase {
  const char* name;
  int width, height;  // as the window opens
  bool fullScreen;    // VOLLBILD switched on before the press
};

const WindowCase kWindows[] = {
    {"640x900", 640, 900, false},
    {"320x450", 320, 450, false},
    {"1000x700, wide", 1000, 700, false},
    {"500x1000, tall", 500, 1000, false},
    {"full screen", 640, 900, true},
};

// A stage point as a window pixel: the whole stage with its proportions, centred in the window, or in
// full screen stretched to the screen.
struct Placement {
  double sx, sy, ox, oy;
  SDL_Point pixel(std::pair<double, double> stage) const {
    return {static_cast<int>(std::lround(ox + stage.first * sx)), static_cast<int>(std::lround(oy + stage.second * sy))};
  }
};

Placement placement(const WindowCase& w) {
  const double sw = assets::kStageWidth, sh = assets::kStageHeight;
  if (w.fullScreen) {
    SDL_DisplayMode screen;
    SDL_GetDesktopDisplayMode(0, &screen);
    return {screen.w / sw, screen.h / sh, 0, 0};
  }
  const double s = std::min(w.width / sw, w.height / sh);
  return {s, s, std::floor((w.width - sw * s) / 2), std::floor((w.height - sh * s) / 2)};
}

// The middle of a picture on the stage.
std::pair<double, double> middle(const Scene& scene, PicId pic) {
  auto [x, y] = scene.stagePosition(pic);
  const auto size = assets::symbolSize(symbolName(scene.picture(pic).symbol));
  return {x + (size ? size->w / 2.0 : 0), y + (size ? size->h / 2.0 : 0)};
}

void push(Uint32 type, SDL_Point at, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = at.x;
    e.motion.y = at.y;
    e.motion.state = SDL_BUTTON(button);
  } else {
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = at.x;
    e.button.y = at.y;
  }
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// A press at one pixel, moves in four steps to another, and the release there; the window may lose
// the focus after the press.
void pressMoveRelease(SDL_Point from, SDL_Point to, Uint8 button = SDL_BUTTON_LEFT, bool focusLost = false) {
  push(SDL_MOUSEBUTTONDOWN, from, button);
  if (focusLost) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  for (int i = 1; i <= 4; ++i)
    push(SDL_MOUSEMOTION, {from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4}, button);
  push(SDL_MOUSEBUTTONUP, to, button);
}

// Ends the app's loop should a press that was to end it not arrive.
Uint32 pushQuit(Uint32, void*) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  return 0;
}

std::map<std::string, std::string> allFields(const State& state) {
  std::map<std::string, std::string> out;
  for (const Field& f : fields()) out[std::string(f.name)] = formatField(state, f);
  return out;
}

// The fields that differ, as "name: expected -> found".
std::string differences(const std::map<std::string, std::string>& expected, const std::map<std::string, std::string>& found) {
  std::string out;
  for (const auto& [name, value] : expected)
    if (found.at(name) != value) out += "\n  " + name + ": " + value + " -> " + found.at(name);
  return out;
}

class PointerInput : public HeadlessAppTest {
 protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    SDL_InitSubSystem(SDL_INIT_TIMER);
  }

  // The app idling in the window, in full screen where the case says so, after the script lines.
  std::unique_ptr<sdl::DesktopApp> idleApp(const WindowCase& w, const std::vector<std::string>& lines) {
    sdl::Options options;
    options.storePath = path.string();
    options.windowWidth = w.width;
    options.windowHeight = w.height;
    options.seed = 8;
    auto app = std::make_unique<sdl::DesktopApp>(options);
    if (!app->ok()) return nullptr;
    std::vector<std::string> script{"until round_top"};
    if (w.fullScreen)
      script.insert(script.end(), {"press menu", "tick 7", "window fullscreen", "window close", "tick 7"});
    script.insert(script.end(), lines.begin(), lines.end());
    std::ostringstream out, err;
    ScriptRunner runner(*app, out, err);
    for (std::size_t i = 0; i < script.size(); ++i)
      if (runner.runLine(script[i], static_cast<int>(i) + 1) != ScriptRunner::Result::goOn) {
        ADD_FAILURE() << script[i] << ": " << err.str();
        return nullptr;
      }
    return app;
  }

  // The app's loop takes the events waiting in its queue and ends at a quit after them, or, with
  // `quits`, at one of them.
  void takeEvents(sdl::DesktopApp& app, bool quits) {
    if (!quits) pushQuit(0, nullptr);
    const SDL_TimerID guard = quits ? SDL_AddTimer(3000, pushQuit, nullptr) : 0;
    const std::uint64_t ticks = app.automat().ticks();
    app.run();
    if (guard) SDL_RemoveTimer(guard);
    EXPECT_EQ(app.automat().ticks(), ticks);  // all of it before a tick, and never the guard's quit
  }
};

int settingsWindowStep(const Automat& a) {
  const PicId window = a.scene.find("_fenster_menu");
  return window == kNoPicture ? 0 : a.scene.clips().clip(a.scene.picture(window).clip).step;
}

const std::vector<std::string> kMenuOpen = {"press menu", "tick 7"};

struct Control {
  const char* name;
  std::vector<std::string> before;  // script lines that put the machine where the control acts
  const char* picture;              // the path of the picture that takes the press
  double drag;                      // 0: a click on its middle; else a drag by so many stage units
  std::map<std::string, std::string> changes;  // the fields it writes, as the script prints them
  const char* aim = nullptr;                   // the picture whose middle is pressed, where not that one
  const char* label = nullptr;                 // the text the picture then shows, where it writes one
  bool closesTheWindow = false;                // the settings window then plays its closing steps
  bool quits = false;                          // the app ends at once
};

TEST_F(PointerInput, EachControlGetsItsPressAtEveryWindowSizeAndInFullScreen) {
  const std::vector<Control> controls = {
      {"START, disabled: the re-spin mode moves on", {}, "btn_st", 0, {{"startautomatik", "2"}}},
      {"STOP", {"set button_stop 1"}, "btn_sto", 0, {{"stop_taste", "1"}, {"risiko_nehmen", "1"}, {"abstoppen", "1"}}},
      {"RISIKO left, between games",
       {"set risiko_automatik_links 1", "set risiko_automatik_rechts 1", "set risiko_automatik_mitte 1"},
       "btn_rsk_links", 0, {{"risiko_automatik_links", "2"}}},
      {"RISIKO right, between games",
       {"set risiko_automatik_links 1", "set risiko_automatik_rechts 1", "set risiko_automatik_mitte 1"},
       "btn_rsk_rechts", 0, {{"risiko_automatik_rechts", "2"}}},
      {"TEILEN", {"set button_teilen 1"}, "btn_tei", 0, {{"risiko_teilen", "1"}}},
      {"AUTO START", {}, "btn_aut", 0, {{"start_automatik", "1"}}},
      {"MENÜ", {}, "menu/button_menu", 0, {{"fenster_schliessen", "1"}}},
      // the tap targets are pressed where their displays are seen
      {"the credit display", {}, "display_coins2/coins2", 0, {{"coins", "5611"}, {"muenzspeicher", "5211"}},
       "display_coins"},
      {"the coin-store display", {}, "display_muenzspeicher2/munz", 0, {{"auszahlen", "1"}}, "display_muenzspeicher"},
      {"the settings window's close", kMenuOpen, "_fenster_menu/tkv_close", 0, {}, nullptr, nullptr, true},
      {"its reset", kMenuOpen, "_fenster_menu/m_reset", 0, {{"restart", "1"}}, nullptr, nullptr, true},
      {"its VOLLBILD", kMenuOpen, "_fenster_menu/m_vollbild", 0, {{"vollbild", "switched"}}},
      {"its quit", kMenuOpen, "_fenster_menu/m_exit", 0, {}, nullptr, nullptr, false, true},
      // the knob of the volume stands at 60 for 30, that of the payout rate at 200 for 100
      {"the volume knob", kMenuOpen, "_fenster_menu/slider/head", 120, {{"vol", "90"}}, nullptr, "90%"},
      {"the payout-rate knob", kMenuOpen, "_fenster_menu/slider2/head", -150, {{"auszahlquote", "25"}}, nullptr, "25%"},
  };
  for (const WindowCase& w : kWindows) {
    for (const Control& c : controls) {
      SCOPED_TRACE(std::string(w.name) + ", " + c.name);
      std::filesystem::remove(path);
      auto app = idleApp(w, c.before);
      ASSERT_TRUE(app);
      Automat& a = app->automat();
      const PicId pic = findPath(a.scene, c.picture), aim = findPath(a.scene, c.aim ? c.aim : c.picture);
      ASSERT_NE(pic, kNoPicture);
      ASSERT_NE(aim, kNoPicture);
      const Placement place = placement(w);
      const auto from = middle(a.scene, aim);
      pressMoveRelease(place.pixel(from), place.pixel({from.first + c.drag, from.second}));
      auto expected = allFields(a);
      for (const auto& [field, value] : c.changes)
        expected[field] = value == "switched" ? (w.fullScreen ? "0" : "1") : value;

      takeEvents(*app, c.quits);
      EXPECT_EQ(differences(expected, allFields(a)), "");
      if (c.label) {
        EXPECT_EQ(a.scene.text(pic), c.label);
      }
      if (c.before == kMenuOpen) {
        EXPECT_EQ(settingsWindowStep(a), c.closesTheWindow ? 8 : 7);
      }
    }
  }
}

// Escape leaves full screen and turns VOLLBILD off with it, so that the next press of VOLLBILD turns full
// screen back on; in a window Escape does nothing.
TEST_F(PointerInput, EscapeLeavesFullScreenAndTurnsTheSwitchOffWithIt) {
  struct Case {
    const WindowCase& window;
    bool pressVollbild;  // after Escape
    int vollbild;
  };
  const Case cases[] = {
      {kWindows[4], false, 0},
      {kWindows[4], true, 1},
      {kWindows[0], false, 0},
      {kWindows[0], true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window.name) + (c.pressVollbild ? ", then VOLLBILD" : ""));
    std::filesystem::remove(path);
    auto app = idleApp(c.window, kMenuOpen);
    ASSERT_TRUE(app);
    Automat& a = app->automat();
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&escape), 1) << SDL_GetError();
    if (c.pressVollbild) {
      // the stage shown whole again; SDL's dummy driver has no window manager to give the window back
      // its own size, so it keeps the screen's
      SDL_DisplayMode screen;
      SDL_GetDesktopDisplayMode(0, &screen);
      const WindowCase shownWhole = c.window.fullScreen ? WindowCase{"", screen.w, screen.h, false} : c.window;
      const SDL_Point at = placement(shownWhole).pixel(middle(a.scene, findPath(a.scene, "_fenster_menu/m_vollbild")));
      pressMoveRelease(at, at);
    }
    auto expected = allFields(a);
    expected["vollbild"] = std::to_string(c.vollbild);
    takeEvents(*app, false);
    EXPECT_EQ(differences(expected, allFields(a)), "");
  }
}

// A point to press: the middle of a picture, or a stage point.
struct Aim {
  const char* picture;
  double x = 0, y = 0;
  std::pair<double, double> at(const Scene& scene) const {
    return picture ? middle(scene, findPath(scene, picture)) : std::pair{x, y};
  }
};

TEST_F(PointerInput, APressOutsideEveryControlOrNotAClickChangesNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    Aim press, release;
    Uint8 button = SDL_BUTTON_LEFT;
    bool focusLost = false;
  };
  const Case cases[] = {
      {"the logo", {}, {nullptr, 320, 100}, {nullptr, 320, 100}},
      {"the reels", {}, {nullptr, 320, 640}, {nullptr, 320, 640}},
      {"between AUTO START and RISIKO", {}, {nullptr, 132, 860}, {nullptr, 132, 860}},
      {"beside the stage", {}, {nullptr, -30, 450}, {nullptr, -30, 450}},
      {"pressed on START, let go on AUTO START", {}, {"btn_st"}, {"btn_aut"}},
      {"pressed on AUTO START, let go beside the stage", {}, {"btn_aut"}, {nullptr, -30, 860}},
      {"AUTO START with the right button", {}, {"btn_aut"}, {"btn_aut"}, SDL_BUTTON_RIGHT},
      {"AUTO START, the window losing the focus before the release", {}, {"btn_aut"}, {"btn_aut"}, SDL_BUTTON_LEFT,
       true},
      {"the settings window's background", kMenuOpen, {nullptr, 250, 300}, {nullptr, 250, 300}},
      {"a ladder under the settings window", kMenuOpen, {nullptr, 110, 400}, {nullptr, 110, 400}},
  };
  for (const WindowCase& w : kWindows) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(w.name) + ", " + c.name);
      std::filesystem::remove(path);
      auto app = idleApp(w, c.before);
      ASSERT_TRUE(app);
      Automat& a = app->automat();
      const Placement place = placement(w);
      const int step = settingsWindowStep(a);
      pressMoveRelease(place.pixel(c.press.at(a.scene)), place.pixel(c.release.at(a.scene)), c.button, c.focusLost);
      const auto expected = allFields(a);
      takeEvents(*app, false);
      EXPECT_EQ(differences(expected, allFields(a)), "");
      EXPECT_EQ(settingsWindowStep(a), step);
    }
  }
}

}  // namespace
}  // namespace kwiba
