#pragma once
// The window's full-screen switch. A window manager makes a window full screen when SDL asks it to; a
// bare X server (a cabinet: one screen, no window manager) has nobody to ask, so there the window itself
// is laid over the whole screen, and back.

#include <SDL.h>

namespace kwiba::sdl {

class FullScreen {
 public:
  explicit FullScreen(SDL_Window* window) : window_(window) {}
  FullScreen(const FullScreen&) = delete;
  FullScreen& operator=(const FullScreen&) = delete;

  // On: the window covers its screen. Off: the window is back at the place and size it had.
  void set(bool on);

 private:
  bool windowManagerRuns() const;

  SDL_Window* window_;
  bool byHand_ = false;  // full screen now, laid over the screen by the app itself
  SDL_Rect windowed_{0, 0, 0, 0};
};

}  // namespace kwiba::sdl
