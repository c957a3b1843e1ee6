/*
 * Turns left-button and motion events into stage points for the machine, keeping the button's
 * state and the last place between events. A release counts only after a press seen here, and the
 * mouse is captured from the one to the other.
 */
#include "platform/sdl/input.hpp"

namespace kwiba::sdl {

void PointerInput::handle(Automat& a, const SDL_Event& e, const SceneRenderer& renderer, double pixelScale) {
  auto stage = [&](int x, int y) { return renderer.toStage(x * pixelScale, y * pixelScale); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
      if (e.button.button != SDL_BUTTON_LEFT) return;
      auto [x, y] = stage(e.button.x, e.button.y);
      down_ = true;
      lastX_ = x;
      lastY_ = y;
      SDL_CaptureMouse(SDL_TRUE);  // the release comes to us even off the window
      a.pointer({PointerKind::press, x, y});
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      if (e.button.button != SDL_BUTTON_LEFT || !down_) return;
      auto [x, y] = stage(e.button.x, e.button.y);
      down_ = false;
      SDL_CaptureMouse(SDL_FALSE);
      a.pointer({PointerKind::release, x, y});  // a click too when it falls on the pressed picture
      break;
    }
    case SDL_MOUSEMOTION: {
      auto [x, y] = stage(e.motion.x, e.motion.y);
      lastX_ = x;
      lastY_ = y;
      a.pointer({PointerKind::move, x, y});
      break;
    }
    default:
      break;
  }
}

// Does nothing while the button is up, so it may be called at any time. No event brings a place
// here, so the last one seen is used; with down_ cleared, a release that still arrives later is
// ignored.
void PointerInput::letGo(Automat& a) {
  if (!down_) return;
  down_ = false;
  SDL_CaptureMouse(SDL_FALSE);
  a.pointers.letGo(lastX_, lastY_);
}

}  // namespace kwiba::sdl
