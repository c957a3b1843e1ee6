// The display taps, the settings window and its sliders, and what the pointer hits on the face.

#include <gtest/gtest.h>

#include <string>

#include "console/machine.hpp"
#include "core/panel.hpp"
#include "core/settings_window.hpp"

namespace kwiba {
namespace {

TEST(SliderValue, HalfOfTheKnobsPlaceWithHalvesRoundedUp) {
  struct Case {
    double x;
    int value;
  };
  // Knob x 1 gives 0.5 and so 1, while 0.9 gives 0.45 and so 0. The value 100 is already reached
  // at 199.
  for (Case c : {Case{0, 0}, {0.9, 0}, {1, 1}, {2, 1}, {3, 2}, {59, 30}, {60, 30}, {61, 31}, {99.5, 50}, {199, 100},
                 {200, 100}})
    EXPECT_EQ(slider_value(c.x), c.value) << "knob x " << c.x;
}

// A machine idling at round_top with the settings window opened and played to its open step.
class SettingsWindow : public ::testing::Test {
 protected:
  // The seven ticks matter: the controls take clicks only from clip step 7 on. A failed assertion
  // here skips the test body, so no test works on a missing window.
  void SetUp() override {
    ASSERT_TRUE(m.runUntil(30, 100));
    tkvClick_menu(a());
    m.ticks(7);
    window = s().find("_fenster_menu");
    ASSERT_NE(window, kNoPicture);
    ASSERT_EQ(s().clips().clip(s().picture(window).clip).step, 7);
  }
  Automat& a() { return m.automat(); }
  Scene& s() { return m.automat().scene; }
  PicId control(std::string_view name) { return s().child(window, name); }
  // The knob's x is relative to its slider and runs from 0 to 200, twice the value it shows.
  // Pointer events use stage positions instead, which at() gives for a picture.
  PicId knob(std::string_view slider) { return s().child(control(slider), "head"); }
  std::pair<double, double> at(PicId pic) { return s().stagePosition(pic); }
  void pointer(PointerKind kind, double x, double y) { a().pointer({kind, x, y}); }

  HeadlessMachine m;
  // control() and knob() look inside this window, so a test that opens a new one has to store it
  // here.
  PicId window = kNoPicture;
};

TEST_F(SettingsWindow, KnobsShowTheSettingsWhenTheWindowOpens) {
  EXPECT_EQ(s().text(knob("slider")), "30%");
  EXPECT_EQ(s().picture(knob("slider")).x, 60);
  EXPECT_EQ(s().text(knob("slider2")), "100%");
  EXPECT_EQ(s().picture(knob("slider2")).x, 200);
  EXPECT_EQ(a().fenster_schliessen, 1);
}

TEST_F(SettingsWindow, AKnobDragFollowsThePointerWithinItsTrackAndSetsTheValueOnEveryMove) {
  auto [kx, ky] = at(knob("slider"));
  const double sliderX = at(control("slider")).first;
  // grasped 10 units right of its left edge
  pointer(PointerKind::press, kx + 10, ky + 5);
  // The drag keeps the 10 units between the knob's edge and the pointer, so they are added to the
  // target and the knob lands on 91, not 101.
  pointer(PointerKind::move, sliderX + 10 + 91, ky + 5);
  EXPECT_EQ(s().picture(knob("slider")).x, 91);
  EXPECT_EQ(a().vol, 46);  // 45.5 rounds up
  EXPECT_EQ(s().text(knob("slider")), "46%");
  pointer(PointerKind::move, sliderX + 10 + 260, ky + 5);  // past the track's end, still over the window
  EXPECT_EQ(s().picture(knob("slider")).x, 200);
  EXPECT_EQ(a().vol, 100);
  pointer(PointerKind::move, sliderX - 100, ky + 5);
  EXPECT_EQ(s().picture(knob("slider")).x, 0);
  EXPECT_EQ(a().vol, 0);
  EXPECT_EQ(s().picture(knob("slider")).y, -8);
  EXPECT_EQ(a().auszahlquote, 100);
}

TEST_F(SettingsWindow, AReleaseAnywhereEndsTheDragSoLaterMovesChangeNothing) {
  auto [kx, ky] = at(knob("slider2"));
  const double sliderX = at(control("slider2")).first;
  pointer(PointerKind::press, kx, ky);
  pointer(PointerKind::move, sliderX + 100, ky);
  EXPECT_EQ(a().auszahlquote, 50);
  pointer(PointerKind::release, 5, 890);  // far off the window, over the panel
  // A drag still alive would put the knob at 20 and the rate at 10 here.
  pointer(PointerKind::move, sliderX + 20, ky);
  EXPECT_EQ(a().auszahlquote, 50);
  EXPECT_EQ(s().picture(knob("slider2")).x, 100);
  // and a release over the window's background ends it as well
  pointer(PointerKind::press, at(knob("slider2")).first, ky);
  pointer(PointerKind::move, sliderX + 150, ky);
  // The knob at 150 gives 75. With the drag over, the move to the track's start that follows no
  // longer counts.
  pointer(PointerKind::release, at(window).first + 10, at(window).second + 300);
  pointer(PointerKind::move, sliderX, ky);
  EXPECT_EQ(a().auszahlquote, 75);
}

// A drag moves the knob only while the pointer is over the slider or the window's background. Over
// another control, or off the window, vol keeps the 30 it had at the press.
TEST_F(SettingsWindow, MovesOffTheSliderAndTheBackgroundDoNotMoveTheKnob) {
  auto [kx, ky] = at(knob("slider"));
  pointer(PointerKind::press, kx, ky);
  auto [rx, ry] = at(control("m_reset"));
  pointer(PointerKind::move, rx + 5, ry + 5);  // over the reset button
  EXPECT_EQ(a().vol, 30);
  pointer(PointerKind::move, 5, 5);  // over the menu plate, off the window
  EXPECT_EQ(a().vol, 30);
}

TEST_F(SettingsWindow, CloseAndResetPlayTheWindowOutAndDropItAtItsLastStep) {
  // Close runs first, before a reset press has set restart. The loop variable hides the fixture's
  // control(), hence the this-> in front of the call.
  for (const char* control : {"tkv_close", "m_reset"}) {
    SCOPED_TRACE(control);
    ASSERT_TRUE(a().pointers.click(this->control(control)));
    EXPECT_EQ(a().restart, std::string_view(control) == "m_reset" ? 1 : 0);  // step 33 performs it later
    // The click takes the clip from 7 to 8 at once. Five ticks bring it to 13 and the sixth to 14,
    // where the window is removed and fenster_schliessen drops to 0. Until then the flag stays 1,
    // so the menu can open a new window only afterwards.
    EXPECT_EQ(s().clips().clip(s().picture(window).clip).step, 8);
    m.ticks(5);
    EXPECT_EQ(a().fenster_schliessen, 1);
    EXPECT_NE(s().find("_fenster_menu"), kNoPicture);
    m.tick();  // clip step 14
    EXPECT_EQ(a().fenster_schliessen, 0);
    EXPECT_EQ(s().find("_fenster_menu"), kNoPicture);
    // the menu opens a new one
    tkvClick_menu(a());
    m.ticks(7);
    // The id of the removed window is of no use to the next round, which needs the controls of the
    // new one.
    window = s().find("_fenster_menu");
    ASSERT_NE(window, kNoPicture);
  }
}

TEST_F(SettingsWindow, FullScreenSwitchesTheScalingAndQuitEndsTheApp) {
  ASSERT_TRUE(a().pointers.click(control("m_vollbild")));
  EXPECT_EQ(a().vollbild, 1);
  EXPECT_TRUE(m.app.exactFit);
  a().vollbild = 5;  // any other value switches back to show all
  a().pointers.click(control("m_vollbild"));
  EXPECT_EQ(a().vollbild, 0);
  EXPECT_FALSE(m.app.exactFit);
  EXPECT_FALSE(m.app.quitRequested);
  a().pointers.click(control("m_exit"));
  EXPECT_TRUE(m.app.quitRequested);
}

TEST(SettingsWindowOpening, NoControlReactsBeforeClipStepSeven) {
  HeadlessMachine m;
  ASSERT_TRUE(m.runUntil(30, 100));
  Scene& s = m.automat().scene;
  tkvClick_menu(m.automat());
  PicId window = s.find("_fenster_menu");
  // Six ticks leave the clip one step short, so the clicks find no target; the seventh lets the
  // same click through.
  m.ticks(6);
  for (const char* control : {"tkv_close", "m_reset", "m_vollbild", "m_exit"})
    EXPECT_FALSE(m.automat().pointers.click(s.child(window, control))) << control;
  m.tick();
  EXPECT_TRUE(m.automat().pointers.click(s.child(window, "tkv_close")));
}

TEST(DisplayTaps, ACreditTapMovesOneEuroOnlyWhenTheCreditHoldsIt) {
  HeadlessMachine m;
  ASSERT_TRUE(m.runUntil(30, 100));
  Automat& a = m.automat();
  PicId coins2 = a.scene.child(a.scene.find("display_coins2"), "coins2");
  // Stored amounts carry kMoneyBias, and coinsValue() gives them without it. The credit is in
  // cents: 100 is one euro and moves as a whole, 99 is too little and stays.
  a.coins = 100 + kMoneyBias;
  // Empties the sounds played so far, so the single sound counted below belongs to the tap.
  m.sounds.take();
  ASSERT_TRUE(a.pointers.click(coins2));
  EXPECT_EQ(a.coinsValue(), 0);
  EXPECT_EQ(a.muenzspeicherValue(), 500);
  EXPECT_EQ(m.sounds.take().size(), 1u);
  a.coins = 99 + kMoneyBias;
  a.pointers.click(coins2);
  EXPECT_EQ(a.coinsValue(), 99);
  EXPECT_EQ(a.muenzspeicherValue(), 500);
  EXPECT_TRUE(m.sounds.take().empty());
}

TEST(DisplayTaps, ACoinStoreTapOnlyAsksForThePayout) {
  HeadlessMachine m;
  m.ticks(6);  // the targets come at step 6 and take taps from their first clip step, in the same tick
  Automat& a = m.automat();
  const double store = a.muenzspeicher;
  ASSERT_TRUE(a.pointers.click(a.scene.child(a.scene.find("display_muenzspeicher2"), "munz")));
  EXPECT_EQ(a.auszahlen, 1);
  EXPECT_EQ(a.muenzspeicher, store);
}

TEST(HitTest, TheTopmostPictureThatTakesClicksGetsThem) {
  HeadlessMachine m;
  ASSERT_TRUE(m.runUntil(30, 100));
  Scene& s = m.automat().scene;
  PicId coins2 = s.child(s.find("display_coins2"), "coins2");
  PicId munz = s.child(s.find("display_muenzspeicher2"), "munz");
  PointerRouting& pointers = m.automat().pointers;
  PointerHandlers clicks;
  // A picture without a handler is passed over by the hit test. An empty click handler is enough
  // to make the buttons targets, and handlers they already have are kept.
  clicks.click = [](Automat&) {};
  for (PicId p : {s.child(s.find("menu"), "button_menu"), s.find("btn_st"), s.find("btn_aut")})
    if (!pointers.handlers(p)) pointers.setHandlers(p, clicks);
  struct Case {
    double x, y;
    PicId expected;
    const char* what;
  };
  // The answer is the picture that owns the handler, not the one drawn on top: a point on
  // Autostart's label gives btn_aut. The lamp and the reels own none, so the answer there is
  // kNoPicture.
  const Case cases[] = {
      {300, 20, munz, "coin-store display"},
      {450, 20, coins2, "credit display, where both overlays lie"},
      {630, 40, coins2, "the credit's cents"},
      {20, 20, s.child(s.find("menu"), "button_menu"), "menu button"},
      {280, 860, s.find("btn_st"), "Start"},
      {60, 860, s.find("btn_aut"), "Autostart, through its label child"},
      {60, 650, kNoPicture, "a lamp takes no clicks"},
      {320, 300, kNoPicture, "the reels take no clicks"},
  };
  for (const Case& c : cases) EXPECT_EQ(pointers.hitTest(c.x, c.y), c.expected) << c.what;
  // an open window lies over the face and takes what falls on it
  tkvClick_menu(m.automat());
  m.ticks(7);
  PicId window = s.find("_fenster_menu");
  auto [wx, wy] = s.stagePosition(window);
  EXPECT_EQ(pointers.hitTest(wx + 430, wy + 30), s.child(window, "tkv_close"));
  // The background takes clicks too, so a point between the controls does not reach the machine
  // under the window.
  EXPECT_EQ(pointers.hitTest(wx + 200, wy + 250), s.child(window, "fenster_bg"));
  PicId volumeKnob = s.child(s.child(window, "slider"), "head");
  auto [kx, ky] = s.stagePosition(volumeKnob);
  EXPECT_EQ(pointers.hitTest(kx + 5, ky + 5), volumeKnob);
}

}  // namespace
}  // namespace kwiba
