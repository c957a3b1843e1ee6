#pragma once
// The mouse (and the touches SDL turns into mouse events) as the machine's pointer: the left button's
// press and release, moves in between; the machine's pointer routing makes the click of them.

#include <SDL.h>

#include "core/automat.hpp"
#include "platform/sdl/renderer.hpp"

namespace kwiba::sdl {

class PointerInput {
 public:
  // Takes one SDL event; pixel places become stage points through the renderer. The scale from
  // window coordinates to output pixels covers high-density screens.
  void handle(Automat& automat, const SDL_Event& event, const SceneRenderer& renderer, double pixelScale);
  // A window that loses the pointer (focus gone mid-drag) lets go of the button.
  void letGo(Automat& automat);

 private:
  bool down_ = false;
  double lastX_ = -1, lastY_ = -1;
};

}  // namespace kwiba::sdl
