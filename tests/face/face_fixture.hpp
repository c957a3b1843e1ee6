#pragma once
// A machine with the face and the scene of step 2 and no other phase: the clips play on their own,
// and a test steers them through the state fields alone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/placements.hpp"
#include "base_game/install_base_game.hpp"
#include "base_game/scene_build.hpp"
#include "engine/automat.hpp"
#include "face/install_face.hpp"
#include "platform/headless/headless_services.hpp"

namespace kwiba {

class FaceTest : public ::testing::Test {
 protected:
  FaceTest() {
    install_face(program);
    program.at(2, "boot_scene", build_scene);
    machine = std::make_unique<Automat>(program, platform.services());
    a = machine.get();
    // Steps 1 and 2: the clips have run their first two clip steps, the first without pictures.
    a->tick();
    a->tick();
  }

  // The clip step at which the named clip rests.
  int clipStep(std::string_view clipName) const {
    const Scene& s = a->scene;
    return s.clips().clip(s.picture(s.find(clipName)).clip).step;
  }
  int clipLength(std::string_view clipName) const {
    const Scene& s = a->scene;
    return s.clips().clip(s.picture(s.find(clipName)).clip).length;
  }
  // Ticks until the clip has just run clip step `step` (its action included), at least one tick.
  void runTo(std::string_view clipName, int step) {
    do a->tick();
    while (clipStep(clipName) != step);
  }
  // Ticks until the clip's next tick enters clip step `step`.
  void runToBefore(std::string_view clipName, int step) {
    runTo(clipName, step == 1 ? clipLength(clipName) : step - 1);
  }

  bool lit(std::string_view lamp) const { return a->scene.lampLit(assets::lampId(lamp)); }
  void setLamp(std::string_view lamp, bool on) { a->scene.setLamp(assets::lampId(lamp), on); }
  // The lamps of the list that are lit, in the list's order.
  std::vector<std::string> litOf(const std::vector<std::string>& lamps) const {
    std::vector<std::string> out;
    for (const auto& l : lamps)
      if (lit(l)) out.push_back(l);
    return out;
  }
  // The members of a picture set that are shown, by number.
  std::vector<int> shownOf(std::string_view set) const {
    const int id = assets::setId(set);
    const auto& info = assets::sets()[static_cast<std::size_t>(id)];
    std::vector<int> out;
    for (int i = 0; i < info.count; ++i)
      if (a->scene.setMemberShown(id, i)) out.push_back(info.firstNumber + i);
    return out;
  }

  Program program;
  headless::Services platform;
  std::unique_ptr<Automat> machine;
  Automat* a = nullptr;
};

}  // namespace kwiba
