#pragma once
// A machine in the middle of a game, about to enter a ladder phase with a value at stake.

#include <gtest/gtest.h>

#include <string>

#include "../base_game/base_game_fixture.hpp"
#include "assets/placements.hpp"
#include "engine/entry_steps.hpp"
#include "ladders/risk_ladders.hpp"

namespace kwiba::testing {

class LadderTest : public BaseGame {
 protected:
  void SetUp() override {
    BaseGame::SetUp();
    // A game runs: the automatic-risk level display of the idle face leaves the rungs alone.
    a().start_game = 1;
  }
  // The next tick enters the step with the value at stake; it is tick 0 of the phase.
  void enterWith(int step, int value) {
    a().risiko_vorgabe = value;
    a().resumeAt(step);
  }
  // Runs one tick and says whether it entered the step.
  bool tickEnters(int step) {
    m.tick();
    return contains(entered(), step);
  }
  bool lit(std::string_view lamp) { return a().scene.lampLit(assets::lampId(lamp)); }
  // Every lit lamp of the three ladders and the draw plate: ladder by ladder, the zero lamp, the rungs
  // bottom up, the top lamp, the 30-games and the 100-games lamp.
  std::string litLadderLamps() {
    std::string out;
    auto add = [&](int lamp) {
      if (lamp >= 0 && a().scene.lampLit(lamp)) out += std::string(assets::lamps()[static_cast<std::size_t>(lamp)].name) + ' ';
    };
    for (assets::Ladder l : assets::kLadders) {
      const auto& lamps = assets::ladderLamps(l);
      add(lamps.zero);
      for (int lamp : lamps.rungLamps()) add(lamp);
      for (int lamp : {lamps.top, lamps.thirty, lamps.hundred}) add(lamp);
    }
    if (!out.empty()) out.pop_back();
    return out;
  }
};

}  // namespace kwiba::testing
