#pragma once
// The desktop app in the test's own process, headless: SDL's dummy video and audio drivers with the
// software renderer, a store folder of the test's own, and SDL shut down after each test.

#include <SDL.h>

#include <cstdlib>

#include "store_dir.hpp"

namespace kwiba {

class HeadlessAppTest : public StoreDirTest {
 protected:
  void SetUp() override {
    StoreDirTest::SetUp();
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  }
  void TearDown() override {
    SDL_Quit();
    StoreDirTest::TearDown();
  }
};

}  // namespace kwiba
