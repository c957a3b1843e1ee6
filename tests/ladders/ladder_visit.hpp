#pragma once
// Helpers for following a ladder visit tick by tick: lamps set up so that every write shows, the ticks
// to the step where a visit leaves, and the risk draw's rolls.

#include <initializer_list>
#include <optional>

#include "ladder_fixture.hpp"
#include "ladders/lamp_groups.hpp"

namespace kwiba::testing {

// Rolls that win and lose every band of the risk draw at the default payout rate.
constexpr double kWinningRoll = 0.5;
constexpr double kLosingRoll = 0.95;

struct Exit {
  int tick;  // counted from the first tick of the run, 0
  int step;
};

class LadderVisit : public LadderTest {
 protected:
  const ladders::RiskLadder& ladder(assets::Ladder l) { return ladders::riskLadder(l); }
  // A case of a table on a machine of its own: play that ran into a phase this build lacks has stopped.
  void freshMachine() {
    m.restart();
    SetUp();
  }
  // Every ladder lamp and the draw plate lit.
  void lightAllLadderLamps() {
    for (int lamp : ladders::lampGroup(ladders::LampGroup::ladder_lamps_dark)) a().scene.setLamp(lamp, true);
    a().scene.setLamp(assets::lampId("tafel_mitte_aussp"), true);
  }
  // Ticks until a tick enters one of the steps; the first such tick and step.
  std::optional<Exit> runToAny(std::initializer_list<int> steps, int maxTicks = 200) {
    for (int t = 0; t < maxTicks; ++t) {
      m.tick();
      for (int s : steps)
        if (contains(entered(), s)) return Exit{t, s};
    }
    return std::nullopt;
  }
  // The sound events of the run so far: a sound's name, "stop" for a stop of all sounds.
  std::vector<std::string> soundEvents() {
    std::vector<std::string> out;
    for (const auto& e : m.sounds.take())
      out.push_back(e.sound < 0 ? std::string("stop") : std::string(assets::soundName(static_cast<assets::Sound>(e.sound))));
    return out;
  }
};

}  // namespace kwiba::testing
