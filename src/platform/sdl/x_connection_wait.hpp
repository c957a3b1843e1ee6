#pragma once
// The loop's sleep between ticks on X: it waits on the X connection itself. SDL's own wait reads the
// connection a dozen times and more before it sleeps, at every tick of an idle machine.

#include <SDL.h>

namespace kwiba::sdl {

class XConnectionWait {
 public:
  // Active only for a window on X whose Xlib can be reached.
  explicit XConnectionWait(SDL_Window* window);
  ~XConnectionWait();
  XConnectionWait(const XConnectionWait&) = delete;
  XConnectionWait& operator=(const XConnectionWait&) = delete;

  bool active() const { return eventsQueued_ != nullptr; }
  // Sleeps up to ms; true as soon as there are events to take, false when the time ran out without any.
  bool wait(int ms);

 private:
  using EventsQueued = int (*)(void* display, int mode);
  void* library_ = nullptr;
  EventsQueued eventsQueued_ = nullptr;
  void* display_ = nullptr;
  int fd_ = -1;
};

}  // namespace kwiba::sdl
