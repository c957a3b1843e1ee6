#include "platform/sdl/full_screen.hpp"

#include <SDL_syswm.h>

#include <algorithm>

namespace kwiba::sdl {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// A window manager is the client that has the moves and resizes of the root window's children
// redirected to itself; X tells any client which events someone has asked for on a window.
bool x11WindowManagerRuns(Display* display, Window window) {
  using GetWindowAttributes = Status (*)(Display*, Window, XWindowAttributes*);
  static void* const x11 = SDL_LoadObject("libX11.so.6");  // the Xlib SDL has loaded already
  const auto get = x11 ? reinterpret_cast<GetWindowAttributes>(SDL_LoadFunction(x11, "XGetWindowAttributes")) : nullptr;
  XWindowAttributes ofWindow, ofRoot;
  if (!get || !get(display, window, &ofWindow) || !get(display, ofWindow.root, &ofRoot)) return true;
  return (ofRoot.all_event_masks & SubstructureRedirectMask) != 0;
}
#endif

}  // namespace

bool FullScreen::windowManagerRuns() const {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11)
    return x11WindowManagerRuns(info.info.x11.display, info.info.x11.window);
#endif
  return true;  // elsewhere the system itself places the windows
}

void FullScreen::set(bool on) {
  if (byHand_) {
    if (on) return;
    byHand_ = false;
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    return;
  }
  SDL_Rect screen;
  if (on && !windowManagerRuns() && SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) == 0) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    byHand_ = true;
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    SDL_RaiseWindow(window_);
    return;
  }
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace kwiba::sdl
