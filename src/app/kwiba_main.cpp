// kwiba: the desktop machine.

#include <SDL.h>

#ifdef KWIBA_WEB_MODULE
#include <dlfcn.h>

#include <filesystem>
#endif

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/audio/wav_file.hpp"
#include "app/launch_options.hpp"
#include "app/web_server_client.hpp"
#include "platform/sdl/art/art.hpp"
#include "platform/sdl/art/drawings.hpp"
#include "app/desktop_app.hpp"
#include "platform/sdl/video_start.hpp"

namespace {

#ifdef KWIBA_WEB_MODULE
// The web edition's client, from the module beside the app; none where it cannot be loaded.
std::unique_ptr<kwiba::HttpClient> webClient() {
  std::error_code error;
  const auto module = std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / KWIBA_WEB_MODULE;
  void* handle = error ? nullptr : dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::cerr << "kwiba: cannot load the web edition's client: " << (error ? error.message() : dlerror()) << '\n';
    return nullptr;
  }
  using Make = kwiba::HttpClient* (*)();
  auto make = reinterpret_cast<Make>(dlsym(handle, "kwiba_web_server_client"));
  return std::unique_ptr<kwiba::HttpClient>(make ? make() : nullptr);
}
#else
std::unique_ptr<kwiba::HttpClient> webClient() { return kwiba::app::webServerClient(); }
#endif

namespace launch = kwiba::launch;

launch::Taken takeWindow(std::string_view size, kwiba::sdl::Options& options) {
  const auto x = size.find('x');
  if (x == std::string_view::npos || !launch::parseWhole(size.substr(0, x), options.windowWidth) ||
      !launch::parseWhole(size.substr(x + 1), options.windowHeight) || options.windowWidth < 16 ||
      options.windowHeight < 16 || options.windowWidth > 16384 || options.windowHeight > 16384)
    return "--window wants WIDTHxHEIGHT in pixels, 16 to 16384 each, not " + std::string(size);
  return std::nullopt;
}

int renderSounds(std::string_view dir) {
  const std::string errors = kwiba::audio::renderSounds(dir, 44100);
  if (errors.empty()) return 0;
  std::cerr << "kwiba: " << errors;
  return 1;
}

// The launch options, then the app's own.
std::vector<launch::Option> optionTable(launch::Launch& given, kwiba::sdl::Options& options) {
  std::vector<launch::Option> table = launch::launchOptions(
      given, {.seed = "(default: a new one at every start)", .store = "instead of the user's data directory"});
  table.insert(table.end(), {
      {"--script", "FILE",
       "runs the script language on the machine first (with `screenshot PATH`), then goes on interactively unless "
       "the script says `quit`",
       launch::takeText(options.script)},
      {"--window", "WxH", "the window's size in pixels (default: the stage fitted to the screen)",
       [&options](std::string_view size) { return takeWindow(size, options); }},
      {"--timing", "", "reports the time to the first frame and the moment of the quit on standard error",
       launch::takeSwitch(options.timing)},
      {"--render-sounds", "DIR", "writes the machine's 42 sounds into DIR as NAME.wav (44.1 kHz) and ends", {},
       renderSounds},
  });
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  kwiba::sdl::Options options;
  launch::Launch given;
  const launch::CommandLine line("kwiba", KWIBA_VERSION, "", optionTable(given, options));
  if (const std::optional<int> status = line.parse(argc, argv)) return *status;
  if (const launch::Taken error = launch::check(given)) return line.refuse(*error);
  options.seed = given.seed;
  options.storePath = given.storePath;
  options.launch = given.parameters;
  std::unique_ptr<kwiba::HttpClient> server;
  if (given.web()) {
    server = webClient();
    if (!server) return line.refuse(launch::kNoHttpClient);
    options.server = server.get();
  }
  if (const char* whole = std::getenv("KWIBA_WHOLE_FRAMES")) options.wholeFrames = std::string(whole) == "1";
  if (const char* first = std::getenv("KWIBA_FIRST_FRAME"); first && *first) options.firstFramePath = first;
  // The app takes no typed text: X's input method need not parse the locale's compose table, half a
  // megabyte read at every start. A table the user names is still read.
  setenv("XCOMPOSEFILE", "/dev/null", 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "kwiba");
  // The pictures are drawn once into textures and a frame changes only in places, which the software
  // renderer puts on the window at little cost; a GL renderer running in software (no GPU) costs five
  // times the CPU and three times the memory. SDL_RENDER_DRIVER in the environment still chooses.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  kwiba::art::prepareFonts();  // beside the store's and the window's opening
  kwiba::art::startDrawingThreads();  // their fonts too
  // after the hints, which the video's start reads, and before the store and the sounds: a display that
  // does not open ends the app at once
  if (const auto why = kwiba::sdl::startVideo()) {
    std::cerr << "kwiba: " << *why << '\n';
    return 1;
  }
  int status;
  {
    kwiba::sdl::DesktopApp app(options);
    if (!app.ok()) return 1;
    status = app.run();
    if (options.timing) {
      // from here to the process end is the cost of a quit, which a caller can count
      const auto epoch = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
      std::cerr << "kwiba: quit at " << epoch.count() << " ms since the epoch\n";
    }
  }
  SDL_Quit();
  return status;
}
