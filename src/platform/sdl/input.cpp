#include "platform/sdl/input.hpp"

namespace kwiba::sdl {

void PointerInput::handle(Automat& a, const SDL_Event& e, const SceneRenderer& renderer, double pixelScale) {
  auto stage = [&](int x, int y) { return renderer.toStage(x * pixelScale, y * pixelScale); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
      if (e.button.button != SDL_BUTTON_LEFT) return;
      auto [x, y] = stage(e.button.x, e.button.y);
      pressed_ = a.scene.hitTest(x, y);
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
      const PicId target = a.scene.hitTest(x, y);
      const PicId pressed = pressed_;
      down_ = false;
      pressed_ = kNoPicture;
      SDL_CaptureMouse(SDL_FALSE);
      a.pointer({PointerKind::release, x, y});
      if (target != kNoPicture && target == pressed && a.scene.valid(target)) a.deliver(target, {PointerKind::click, x, y});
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

void PointerInput::letGo(Automat& a) {
  if (!down_) return;
  down_ = false;
  pressed_ = kNoPicture;
  SDL_CaptureMouse(SDL_FALSE);
  a.pointer({PointerKind::release, lastX_, lastY_});
}

}  // namespace kwiba::sdl
