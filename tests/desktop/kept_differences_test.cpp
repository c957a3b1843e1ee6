// Two kept frames of an area: the places where they differ, found in tiles of 16 pixels and cut down to
// the differing pixels, cover every differing pixel; places near each other are one.

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/kept_differences.hpp"

namespace kwiba {
namespace {

constexpr int kW = 256, kH = 64;

struct Point {
  int x, y;
};

struct Case {
  const char* what;
  std::vector<Point> changed;  // the pixels of the second frame that differ from the first
  std::vector<SDL_Rect> places;
};

TEST(KeptDifferences, ThePlacesCoverTheDifferingPixelsTileByTile) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_TRUE(renderer) << SDL_GetError();
  const Case cases[] = {
      {"alike", {}, {}},
      {"one pixel", {{5, 7}}, {{5, 7, 1, 1}}},
      {"two in one tile", {{3, 2}, {9, 12}}, {{3, 2, 7, 11}}},
      {"neighbouring tiles are one place", {{14, 1}, {17, 3}}, {{14, 1, 4, 3}}},
      {"tiles apart, yet near", {{1, 1}, {40, 1}}, {{1, 1, 40, 1}}},
      {"across tile rows", {{8, 15}, {8, 16}}, {{8, 15, 1, 2}}},
      {"far apart", {{1, 1}, {200, 50}}, {{1, 1, 1, 1}, {200, 50, 1, 1}}},
      {"at the far edges", {{255, 63}}, {{255, 63, 1, 1}}},
  };
  sdl::KeptDifferences differences;
  std::uint64_t serial = 0;
  for (const Case& c : cases) {
    SDL_Texture* frames[2];
    for (int i = 0; i < 2; ++i) {
      frames[i] = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH);
      SDL_SetRenderTarget(renderer, frames[i]);
      SDL_SetRenderDrawColor(renderer, 30, 20, 10, 255);
      SDL_RenderClear(renderer);
    }
    SDL_SetRenderDrawColor(renderer, 200, 100, 0, 255);
    for (const Point& p : c.changed) SDL_RenderDrawPoint(renderer, p.x, p.y);
    SDL_SetRenderTarget(renderer, nullptr);
    const auto& places = differences.between(renderer, SDL_PIXELFORMAT_ARGB8888, kW, kH, serial + 1, frames[0],
                                             serial + 2, frames[1]);
    serial += 2;
    ASSERT_EQ(places.size(), c.places.size()) << c.what;
    for (std::size_t i = 0; i < places.size(); ++i)
      EXPECT_TRUE(SDL_RectEquals(&places[i], &c.places[i]))
          << c.what << ": " << places[i].x << "," << places[i].y << " " << places[i].w << "x" << places[i].h;
    EXPECT_EQ(SDL_GetRenderTarget(renderer), nullptr) << c.what;
    for (SDL_Texture* t : frames) SDL_DestroyTexture(t);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace kwiba
