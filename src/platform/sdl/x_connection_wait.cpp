#include "platform/sdl/x_connection_wait.hpp"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<poll.h>)
#include <poll.h>
#define KWIBA_X_CONNECTION_WAIT 1
#endif

namespace kwiba::sdl {

#ifdef KWIBA_X_CONNECTION_WAIT

XConnectionWait::XConnectionWait(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  // the Xlib SDL has loaded already: the app itself is not linked to it
  library_ = SDL_LoadObject("libX11.so.6");
  if (!library_) return;
  display_ = info.info.x11.display;
  fd_ = ConnectionNumber(info.info.x11.display);
  eventsQueued_ = reinterpret_cast<EventsQueued>(SDL_LoadFunction(library_, "XEventsQueued"));
}

XConnectionWait::~XConnectionWait() {
  if (library_) SDL_UnloadObject(library_);
}

bool XConnectionWait::wait(int ms) {
  // a handler may have queued events of its own (a full-screen switch), and the last reply may have
  // brought events along that already lie read in Xlib: a sleep on the connection would not see them
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
  if (eventsQueued_(display_, QueuedAfterFlush) > 0) return true;
  pollfd connection{fd_, POLLIN, 0};
  return poll(&connection, 1, ms) != 0;  // an interruption (a signal to quit) counts as an event
}

#else

XConnectionWait::XConnectionWait(SDL_Window*) {}
XConnectionWait::~XConnectionWait() = default;
bool XConnectionWait::wait(int) { return true; }

#endif

}  // namespace kwiba::sdl
