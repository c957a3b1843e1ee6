// The renderer's own overlap test answers as SDL_HasIntersection does, at the edges and for empty rects.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/rects_overlap.hpp"

namespace kwiba {
namespace {

// Takes SDL's own answer as the expected value for each pair, so the table holds only rects and no
// verdicts.
TEST(RectsOverlap, AnswersAsSdlDoes) {
  const SDL_Rect base{10, 20, 30, 40};
  // The base covers x 10 to 39 and y 20 to 59. A rect from -50 that is 61 wide ends on x 10 and
  // shares that column; one 60 wide ends on x 9 and misses.
  const SDL_Rect others[] = {
      {10, 20, 30, 40}, {0, 0, 10, 20},  {0, 0, 11, 21}, {39, 59, 5, 5},  {40, 20, 5, 5},  {10, 60, 5, 5},
      {15, 25, 1, 1},   {0, 0, 100, 100}, {15, 25, 0, 5}, {15, 25, 5, 0},  {15, 25, -3, 5}, {-50, 30, 61, 1},
      {-50, 30, 60, 1}, {20, -10, 1, 31}, {20, -10, 1, 30}, {39, 20, 1, 1},
  };
  for (const SDL_Rect& o : others) {
    EXPECT_EQ(sdl::rectsOverlap(base, o), SDL_HasIntersection(&base, &o) == SDL_TRUE) << o.x << "," << o.y << " " << o.w << "x" << o.h;
    // Swapped, because the two arguments could be treated differently.
    EXPECT_EQ(sdl::rectsOverlap(o, base), SDL_HasIntersection(&o, &base) == SDL_TRUE) << o.x << "," << o.y << " " << o.w << "x" << o.h;
  }
  const SDL_Rect empty{15, 25, 0, 0};
  EXPECT_EQ(sdl::rectsOverlap(empty, empty), SDL_HasIntersection(&empty, &empty) == SDL_TRUE);
}

}  // namespace
}  // namespace kwiba
