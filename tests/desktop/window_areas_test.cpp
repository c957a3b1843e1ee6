// The renderer drawing on a surface that keeps its pixels, as the window surface does: the areas it
// hands to the window lie within the output (the window refuses any beyond its edge), and the frame
// drawn place by place equals the frame drawn whole.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "assets/placements.hpp"
#include "base_game/panel.hpp"
#include "engine/automat.hpp"
#include "engine/scene.hpp"
#include "engine/tick_driver.hpp"
#include "machine/program.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/no_web_edition.hpp"
#include "platform/sdl/renderer.hpp"

namespace kwiba {
namespace {

constexpr int kW = 320, kH = 450;  // half the stage

struct Surface {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Surface() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  std::vector<Uint32> pixels() const {
    std::vector<Uint32> out(static_cast<std::size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
      std::memcpy(&out[static_cast<std::size_t>(y) * kW], static_cast<const char*>(surface->pixels) + y * surface->pitch, kW * 4);
    return out;
  }
};

// The frame as a renderer of its own draws it whole.
std::vector<Uint32> wholeFrame(const Scene& scene) {
  Surface s;
  sdl::SceneRenderer r(s.renderer);
  r.setOutputKeepsFrame(true);
  r.setOutput(kW, kH, false);
  r.update(scene);
  SDL_RenderFlush(s.renderer);
  return s.pixels();
}

TEST(WindowAreas, AreasStayWithinTheOutputAndThePlaceByPlaceFrameEqualsTheWholeOne) {
  Scene scene(machineProgram().clipClasses());
  const auto& lamp = assets::lamps().front();
  const PicId pic = scene.make(std::string(lamp.symbol) + "_on");
  scene.add(pic);
  scene.place(pic, 100, 100);

  Surface s;
  ASSERT_TRUE(s.renderer) << SDL_GetError();
  sdl::SceneRenderer r(s.renderer);
  r.setOutputKeepsFrame(true);
  r.setOutput(kW, kH, false);
  ASSERT_TRUE(r.update(scene));
  EXPECT_TRUE(r.lastAreas().empty());  // the first frame is drawn whole

  // from the stage's middle across each edge of the output, and back in
  const struct {
    double x, y;
  } places[] = {{-20, 100}, {100, -15}, {620, 300}, {300, 880}, {-40, -40}, {200, 200}};
  for (const auto& p : places) {
    scene.place(pic, p.x, p.y);
    ASSERT_TRUE(r.update(scene)) << p.x << "," << p.y;
    ASSERT_FALSE(r.lastAreas().empty()) << p.x << "," << p.y;
    for (const SDL_Rect& a : r.lastAreas()) {
      EXPECT_GE(a.x, 0);
      EXPECT_GE(a.y, 0);
      EXPECT_GT(a.w, 0);
      EXPECT_GT(a.h, 0);
      EXPECT_LE(a.x + a.w, kW);
      EXPECT_LE(a.y + a.h, kH);
    }
    SDL_RenderFlush(s.renderer);
    EXPECT_TRUE(s.pixels() == wholeFrame(scene)) << "at " << p.x << "," << p.y;
  }
}

// The areas that come again (the logo's frames while the machine idles, the lamps of a game) are copied
// from the textures they were kept in: every frame so drawn equals the frame drawn whole.
TEST(WindowAreas, AreasCopiedFromKeptTexturesEqualTheFrameDrawnWhole) {
  portable::ScriptedRandom random(8);
  portable::RecordingSounds sounds;
  portable::MemoryStore store;
  portable::TickClock clock;
  headless::QuietApp app;
  NoWebEdition http;
  Automat automat(machineProgram(), Services{random, sounds, store, clock, app, http, {}});

  Surface s, whole;
  ASSERT_TRUE(s.renderer && whole.renderer) << SDL_GetError();
  sdl::SceneRenderer r(s.renderer), w(whole.renderer);
  for (sdl::SceneRenderer* each : {&r, &w}) {
    each->setOutputKeepsFrame(true);
    each->setOutput(kW, kH, false);
  }
  r.setKeptAreaFormat(s.surface->format->format);
  w.setWholeFrames(true);
  // three passes of the logo chaser idling, then autoplay
  for (int tick = 0; tick < 260; ++tick) {
    if (tick == 140) tkvClick_autostart(automat);
    runTick(automat, clock);
    r.update(automat.scene);
    w.update(automat.scene);
    SDL_RenderFlush(s.renderer);
    SDL_RenderFlush(whole.renderer);
    ASSERT_TRUE(s.pixels() == whole.pixels()) << "at tick " << tick;
  }
  EXPECT_GT(r.keptAreaCount(), 0u);
}

}  // namespace
}  // namespace kwiba
