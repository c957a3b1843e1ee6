#pragma once
// Whether two rectangles share a pixel, as SDL_HasIntersection answers (an empty one shares none),
// without the library call: every changed area asks it of every picture of the frame.

#include <SDL.h>

namespace kwiba::sdl {

inline bool rectsOverlap(const SDL_Rect& a, const SDL_Rect& b) {
  if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0) return false;
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace kwiba::sdl
