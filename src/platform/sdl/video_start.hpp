#pragma once
// SDL's video on a driver that shows a window. Left to itself, SDL falls back from a display that does
// not open to a driver that draws nowhere, and the app would run unseen, its store held, until it is
// killed. So only the drivers of the displays that the environment names are tried, unless
// SDL_VIDEODRIVER chooses one (the headless tests and screenshots choose dummy or offscreen).

#include <optional>
#include <string>

namespace kwiba::sdl {

// Starts SDL's video; where it cannot, why, in one line that names the display.
std::optional<std::string> startVideo();

}  // namespace kwiba::sdl
