/*
 * Starts SDL's video on the displays that the environment names and, where that fails, finds out
 * why. startVideo turns the set variables of kDisplays into a driver list for SDL; only after SDL
 * has failed does it go through the same table again and call each display's why function, which
 * tries the display without SDL's video. An empty answer from such a probe means that the display
 * itself takes a connection.
 */
#include "platform/sdl/video_start.hpp"

#include <SDL.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kwiba::sdl {
namespace {

// Why an X display does not open, as the X protocol library finds it; empty where it opens.
std::string whyNoX(const char* display) {
  using Connect = void* (*)(const char* name, int* screen);
  using HasError = int (*)(void* connection);
  using Disconnect = void (*)(void* connection);
  // Loaded at run time for this probe alone; a missing library or function leaves error at -1,
  // which is none of XCB's own codes.
  void* xcb = SDL_LoadObject("libxcb.so.1");  // the library under Xlib, there wherever X is
  const auto connect = xcb ? reinterpret_cast<Connect>(SDL_LoadFunction(xcb, "xcb_connect")) : nullptr;
  const auto hasError = xcb ? reinterpret_cast<HasError>(SDL_LoadFunction(xcb, "xcb_connection_has_error")) : nullptr;
  const auto disconnect = xcb ? reinterpret_cast<Disconnect>(SDL_LoadFunction(xcb, "xcb_disconnect")) : nullptr;
  int error = -1;
  if (connect && hasError && disconnect) {
    void* connection = connect(display, nullptr);
    // xcb_connect returns an object even when it fails, so it can be asked for its error at once,
    // and must be disconnected in either case.
    error = hasError(connection);
    disconnect(connection);
  }
  if (xcb) SDL_UnloadObject(xcb);
  switch (error) {
    case -1: return "the X library libxcb cannot be loaded";
    case 0: return "";
    case 5: return "that is no display name";                  // XCB_CONN_CLOSED_PARSE_ERR
    case 6: return "the X server there has no such screen";    // XCB_CONN_CLOSED_INVALID_SCREEN
    default: return "no X server there takes a connection";   // XCB_CONN_ERROR, as a rule
  }
}

// Why a Wayland display does not open: whether its compositor's socket takes a connection.
std::string whyNoWayland(const char* display) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (display[0] != '/' && !(runtime && *runtime)) return "XDG_RUNTIME_DIR, the folder of its socket, is unset";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = display[0] == '/' ? display : std::string(runtime) + "/" + display;
  // An equal size is refused too: the last byte of the zeroed sun_path stays free to end the
  // string.
  if (path.size() >= sizeof address.sun_path) return "the path of its socket is too long";
  path.copy(address.sun_path, path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool taken = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  // Kept before close, which may change errno.
  const int error = errno;
  if (fd >= 0) ::close(fd);
  return taken ? "" : "no Wayland compositor there takes a connection (" + std::string(std::strerror(error)) + ")";
}

struct NamedDisplay {
  const char* variable;
  const char* driver;
  std::string (*why)(const char* display);
};

// In SDL's own order of trying them.
constexpr NamedDisplay kDisplays[] = {
    {"DISPLAY", "x11", whyNoX},
    {"WAYLAND_DISPLAY", "wayland", whyNoWayland},
};

// A variable set to an empty text counts as unset.
const char* named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value ? value : nullptr;
}

}  // namespace

std::optional<std::string> startVideo() {
  if (named("SDL_VIDEODRIVER")) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return std::nullopt;
    return std::string("no video: ") + SDL_GetError();
  }
  std::string drivers;
  for (const NamedDisplay& d : kDisplays) {
    if (!named(d.variable)) continue;
    if (!drivers.empty()) drivers += ',';
    drivers += d.driver;
  }
  if (drivers.empty()) return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)";
  // With both variables set the list is "x11,wayland", and SDL tries them in that order.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return std::nullopt;
  std::string said;
  for (const NamedDisplay& d : kDisplays) {
    const char* display = named(d.variable);
    if (!display) continue;
    std::string why = d.why(display);
    // The probe found nothing wrong with the display, so the message names SDL's driver instead.
    if (why.empty()) why = std::string("SDL's ") + d.driver + " video cannot use it";
    said += said.empty() ? "cannot open the display " : "; nor the display ";
    said += display;
    said += ": " + why;
  }
  return said;
}

}  // namespace kwiba::sdl
