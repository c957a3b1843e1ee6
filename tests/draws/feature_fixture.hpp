#pragma once
// A machine in a game about to enter a draw or a special feature, with what its steps write in view:
// the ladder lamps and the draw plate, the star ring, the middle backgrounds and the sound events.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../ladders/ladder_fixture.hpp"
#include "ladders/lamp_groups.hpp"

namespace kwiba::testing {

class FeatureTest : public LadderTest {
 protected:
  // A case of a table on a machine of its own: play that ran into a phase this build lacks has stopped.
  void freshMachine() {
    m.restart();
    SetUp();
  }
  // The 32 ladder lamps and the draw plate.
  void setLadderLamps(bool lit) {
    for (int lamp : ladders::lampGroup(ladders::LampGroup::ladder_lamps_dark)) a().scene.setLamp(lamp, lit);
    a().scene.setLamp(assets::lampId("tafel_mitte_aussp"), lit);
  }
  void setLamps(const std::set<std::string>& names, bool lit) {
    for (const auto& name : names) a().scene.setLamp(assets::lampId(name), lit);
  }
  // The lit ones of the 32 ladder lamps and the draw plate, by name.
  std::set<std::string> litLamps() {
    std::set<std::string> out;
    auto add = [&](int lamp) {
      if (a().scene.lampLit(lamp)) out.insert(std::string(assets::lamps()[static_cast<std::size_t>(lamp)].name));
    };
    for (int lamp : ladders::lampGroup(ladders::LampGroup::ladder_lamps_dark)) add(lamp);
    add(assets::lampId("tafel_mitte_aussp"));
    return out;
  }
  // The stars of the ring that are lit, by number.
  std::set<int> litStars() {
    std::set<int> out;
    for (int i = 1; i <= 16; ++i)
      if (lit("kwiba_risiko_stern_" + std::to_string(i))) out.insert(i);
    return out;
  }
  void setStars(const std::set<int>& lit) {
    for (int i = 1; i <= 16; ++i) a().scene.setLamp(assets::lampId("kwiba_risiko_stern_" + std::to_string(i)), lit.count(i) != 0);
  }
  // The middle backgrounds that stand shown, by number.
  std::vector<int> backgrounds() {
    const int id = assets::setId("mitte_bg");
    std::vector<int> out;
    for (int i = 0; i < assets::sets()[static_cast<std::size_t>(id)].count; ++i)
      if (a().scene.setMemberShown(id, i)) out.push_back(i);
    return out;
  }
  void showBackground(int member) { a().scene.showSet(assets::setId("mitte_bg"), member); }
  // The sound events since the last call: a sound's name, with " x3" when played three times over, and
  // "stop" for a stop of all sounds.
  std::vector<std::string> soundEvents() {
    std::vector<std::string> out;
    for (const auto& e : m.sounds.take())
      out.push_back(e.sound < 0 ? std::string("stop")
                                : std::string(assets::soundName(static_cast<assets::Sound>(e.sound))) + (e.times == 3 ? " x3" : ""));
    return out;
  }
};

// The 32 ladder lamps and the draw plate.
inline std::set<std::string> allLadderLamps() {
  return {"r_00_L", "r_30",   "r_70",   "r_150", "r_310", "r_2s",    "r_5s",    "r_10s",   "r_20s",   "r_40s",
          "r_40m",  "r_30m",  "r_100m_L", "r_00_R", "r_40", "r_90",  "r_180",   "r_370",   "r_3s",    "r_6s",
          "r_12s",  "r_25s",  "r_50s",  "r_50m", "r_30m_R", "r_100_R", "r_00_m", "r_50_m", "r_100_m", "r_200_m",
          "r_400_m", "r_4s_m", "tafel_mitte_aussp"};
}

inline std::set<std::string> without(std::set<std::string> all, const std::set<std::string>& gone) {
  for (const auto& g : gone) all.erase(g);
  return all;
}

}  // namespace kwiba::testing
