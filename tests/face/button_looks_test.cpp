// The panel buttons' looks and the START lamps.

#include "face_fixture.hpp"

namespace kwiba {
namespace {

class ButtonLooks : public FaceTest {};

// These buttons share one clip layout: steps 1 to 3 are the enabled look and the steps from 4 on
// the disabled one. The tests below take the length of btn_st for all of them.
const char* const kEnableButtons[] = {"btn_st", "btn_sto", "btn_rsk_links", "btn_rsk_rechts", "btn_tei"};

// No flag is set here, so each pass has to go from the last step straight to step 4. Three lengths
// of ticks take the clips over that jump several times.
TEST_F(ButtonLooks, ADisabledButtonNeverShowsItsEnabledLook) {
  const int passes = 3 * clipLength("btn_st");
  for (int t = 0; t < passes; ++t) {
    a->tick();
    for (const char* b : kEnableButtons) EXPECT_GE(clipStep(b), 4) << b << " at tick " << t;
  }
}

TEST_F(ButtonLooks, EachButtonFollowsItsOwnFlagAndBothRiskButtonsTheOne) {
  struct Flag {
    // A pointer to the member lets one loop set and clear each flag in turn.
    int State::*field;
    std::vector<const char*> buttons;
  };
  const Flag flags[] = {{&State::button_start, {"btn_st"}},
                        {&State::button_stop, {"btn_sto"}},
                        {&State::button_risiko, {"btn_rsk_links", "btn_rsk_rechts"}},
                        {&State::button_teilen, {"btn_tei"}}};
  for (const Flag& f : flags) {
    a->*f.field = 1;
    std::vector<int> steps;
    // Two lengths hold a whole enabled pass wherever the clip stood when the flag was set. From
    // step 5 of n it takes n - 5 ticks to the end, then n ticks for steps 1 to n, and the last 5
    // bring it back to step 5. The flag is therefore cleared past the enabled look, and the next
    // round of the loop sees this button at step 4 or higher.
    for (int t = 0; t < 2 * clipLength("btn_st"); ++t) {
      a->tick();
      for (const char* b : kEnableButtons) {
        const bool mine = std::find(f.buttons.begin(), f.buttons.end(), std::string_view(b)) != f.buttons.end();
        if (!mine) {
          EXPECT_GE(clipStep(b), 4) << b;
        }
      }
      steps.push_back(clipStep(f.buttons.front()));
      if (f.buttons.size() == 2) {
        EXPECT_EQ(clipStep(f.buttons[0]), clipStep(f.buttons[1]));
      }
    }
    // an enabled button shows every clip step, the enabled look 1-3 included
    for (int s = 1; s <= clipLength("btn_st"); ++s) EXPECT_NE(std::find(steps.begin(), steps.end(), s), steps.end());
    a->*f.field = 0;
  }
}

// The flag is looked at where a pass begins, not while it runs. Set at step 5, it leaves steps 6
// to the end as they were and lets the next pass start at 1. Cleared at step 2, it lets the pass
// run out, and the next one starts at 4.
TEST_F(ButtonLooks, AFlagChangedInMidPassShowsFromTheNextClipStepOne) {
  runTo("btn_st", 5);
  a->button_start = 1;
  for (int s = 6; s <= clipLength("btn_st"); ++s) {
    a->tick();
    EXPECT_EQ(clipStep("btn_st"), s);
  }
  a->tick();
  EXPECT_EQ(clipStep("btn_st"), 1);
  runTo("btn_st", 2);
  a->button_start = 0;
  runTo("btn_st", clipLength("btn_st"));
  a->tick();
  EXPECT_EQ(clipStep("btn_st"), 4);
}

TEST_F(ButtonLooks, AutostartShowsItsOnLookAloneWhileAutoplayRuns) {
  const int n = clipLength("btn_aut");
  std::vector<int> off, on;
  for (int t = 0; t < 2 * n; ++t) {
    a->tick();
    off.push_back(clipStep("btn_aut"));
  }
  EXPECT_NE(std::find(off.begin(), off.end(), 1), off.end());  // step 1 shows: nothing jumps
  EXPECT_NE(std::find(off.begin(), off.end(), 2), off.end());
  EXPECT_NE(std::find(off.begin(), off.end(), 19), off.end());
  a->start_automatik = 1;
  // Running to the last step first puts the rest of the off pass behind, so the ticks after it see
  // the on look from step 20 alone.
  runTo("btn_aut", n);
  for (int t = 0; t < 2 * n; ++t) {
    a->tick();
    EXPECT_GE(clipStep("btn_aut"), 20);
  }
}

class StartLamps : public FaceTest {
 protected:
  // Opens an offer: armed by start_blinken and not yet used up, which start_blinken_einmal at 0
  // stands for.
  void offer(int value) {
    a->start_blinken = 1;
    a->start_blinken_einmal = 0;
    a->risiko_vorgabe = value;
  }
};

TEST_F(StartLamps, TheOfferOnTheStartRungBlinksItsLampAndEnablesStart) {
  struct Rung {
    int value;
    const char* lamp;
    const char* other;
  };
  for (const Rung& r : {Rung{10000, "START_links", "START_rechts"}, Rung{12000, "START_rechts", "START_links"}}) {
    offer(r.value);
    // Start is cleared first so that the 1 found at step 4 must have been written by the clip.
    a->button_start = 0;
    runTo("START_blinken", 4);
    EXPECT_TRUE(lit(r.lamp));
    EXPECT_FALSE(lit(r.other));
    EXPECT_EQ(a->button_start, 1);
    runTo("START_blinken", clipLength("START_blinken"));
    EXPECT_TRUE(lit(r.lamp));  // lit from clip step 4 to the end
    runTo("START_blinken", 1);
    EXPECT_FALSE(lit(r.lamp));
    // a step action that disables Start in mid-pass is overruled at the next clip step 4
    a->button_start = 0;
    runTo("START_blinken", 3);
    EXPECT_FALSE(lit(r.lamp));
    EXPECT_EQ(a->button_start, 0);
    runTo("START_blinken", 4);
    EXPECT_EQ(a->button_start, 1);
  }
}

TEST_F(StartLamps, TheRungsBesideTheStartRungDisableStart) {
  for (int value : {5000, 20000, 6000, 25000}) {
    offer(10000);
    // This first pass leaves Start at 1, so the 0 expected below has to be written by the clip and
    // cannot be left over.
    runTo("START_blinken", 4);
    a->risiko_vorgabe = value;  // a risk won or lost from the START rung
    // The clip already stands at step 4, so it has to go a whole pass round to act on the new
    // value.
    runTo("START_blinken", 4);
    EXPECT_EQ(a->button_start, 0) << value;
    EXPECT_FALSE(lit("START_links"));
    EXPECT_FALSE(lit("START_rechts"));
  }
}

TEST_F(StartLamps, AnOfferUsedUpOrAnotherValueWritesNothingButTheDarkStep) {
  struct Case {
    int blinken, einmal, value, buttonStart;
  };
  // Start begins at the opposite of what an open offer would write, where the value is a rung: 0
  // for 10000 and 12000, 1 for 20000. A stray write would thus show.
  const Case cases[] = {
      {1, 1, 10000, 0},  // used up: the clip never writes Start
      {1, 1, 20000, 1},
      {0, 0, 12000, 0},  // not armed
      {1, 0, 400, 1},    // a middle-ladder value
      {1, 0, 70, 0},     // a coin value
  };
  for (const Case& c : cases) {
    // Both lamps are lit beforehand so that the dark write of step 1 can be seen; it happens
    // without an open offer too.
    setLamp("START_links", true);
    setLamp("START_rechts", true);
    a->start_blinken = c.blinken;
    a->start_blinken_einmal = c.einmal;
    a->risiko_vorgabe = c.value;
    a->button_start = c.buttonStart;
    runTo("START_blinken", 1);
    EXPECT_FALSE(lit("START_links"));
    EXPECT_FALSE(lit("START_rechts"));
    runTo("START_blinken", clipLength("START_blinken"));
    EXPECT_FALSE(lit("START_links")) << c.value;
    EXPECT_FALSE(lit("START_rechts")) << c.value;
    EXPECT_EQ(a->button_start, c.buttonStart) << c.value;
  }
}

}  // namespace
}  // namespace kwiba
