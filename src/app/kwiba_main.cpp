// kwiba: the desktop machine.

#include <SDL.h>

#ifdef KWIBA_WEB_MODULE
#include <dlfcn.h>

#include <filesystem>
#endif

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/audio/wav_file.hpp"
#include "app/web_server_client.hpp"
#include "core/web_address.hpp"
#include "platform/sdl/art/art.hpp"
#include "platform/sdl/art/drawings.hpp"
#include "app/desktop_app.hpp"
#include "platform/sdl/video_start.hpp"

namespace {

constexpr const char* kUsage =
    "usage: kwiba [--script FILE] [--store PATH] [--seed N] [--window WxH] [--timing]\n"
    "             [--edition local|web] [--hostname HOST[:PORT]] [--kundenid ID]\n"
    "       kwiba --render-sounds DIR\n"
    "  --script FILE  runs the script language on the machine first (with `screenshot PATH`), then goes\n"
    "                 on interactively unless the script says `quit`\n"
    "  --store PATH   keeps the machine's state in PATH instead of the user's data directory\n"
    "  --seed N       the random source's seed (default: a new one at every start)\n"
    "  --window WxH   the window's size in pixels (default: the stage fitted to the screen)\n"
    "  --timing       reports the time to the first frame and the moment of the quit on standard error\n"
    "  --edition local|web  local keeps the state in the store; web loads it from a server and saves\n"
    "                 it there every 5 seconds\n"
    "  --hostname HOST[:PORT]  the web edition's server (default: the build's fixed server)\n"
    "  --kundenid ID  the customer number the server keeps the state under (default: the build's)\n"
    "  --render-sounds DIR  writes the machine's 42 sounds into DIR as NAME.wav (44.1 kHz) and ends\n"
    "  --help, --version\n";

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

template <typename T>
bool parseWhole(const char* text, T& out) {
  auto [end, ec] = std::from_chars(text, text + std::strlen(text), out);
  return ec == std::errc() && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  kwiba::sdl::Options options;
  std::optional<std::string> edition;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::cerr << "kwiba: " << arg << " wants a value\n" << kUsage;
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--version") {
      std::cout << "kwiba " << KWIBA_VERSION << '\n';
      return 0;
    } else if (arg == "--script") {
      options.script = value();
    } else if (arg == "--store") {
      options.storePath = value();
    } else if (arg == "--seed") {
      const char* v = value();
      std::uint64_t seed = 0;
      if (!parseWhole(v, seed)) {
        std::cerr << "kwiba: --seed wants a whole number, not " << v << '\n';
        return 2;
      }
      options.seed = seed;
    } else if (arg == "--window") {
      const std::string v = value();
      const auto x = v.find('x');
      if (x == std::string::npos || !parseWhole(v.substr(0, x).c_str(), options.windowWidth) ||
          !parseWhole(v.substr(x + 1).c_str(), options.windowHeight) || options.windowWidth < 16 ||
          options.windowHeight < 16 || options.windowWidth > 16384 || options.windowHeight > 16384) {
        std::cerr << "kwiba: --window wants WIDTHxHEIGHT in pixels, 16 to 16384 each, not " << v << '\n';
        return 2;
      }
    } else if (arg == "--render-sounds") {
      const std::string errors = kwiba::audio::renderSounds(value(), 44100);
      if (errors.empty()) return 0;
      std::cerr << "kwiba: " << errors;
      return 1;
    } else if (arg == "--edition") {
      edition = value();
    } else if (arg == "--hostname") {
      options.launch.hostname = value();
    } else if (arg == "--kundenid") {
      options.launch.kundenid = value();
    } else if (arg == "--timing") {
      options.timing = true;
    } else {
      std::cerr << "kwiba: unknown argument " << arg << '\n' << kUsage;
      return 2;
    }
  }
  const std::optional<int> io = kwiba::web::launchIo(edition, options.launch.hostname.has_value());
  if (!io) {
    std::cerr << "kwiba: --edition wants local or web, not " << *edition << '\n';
    return 2;
  }
  options.launch.io = *io;
  std::unique_ptr<kwiba::HttpClient> server;
  if (options.launch.io <= 1) {
    if (options.storePath) {
      std::cerr << "kwiba: the web edition keeps its state on its server; --store is for the local edition\n";
      return 2;
    }
    server = webClient();
    if (!server) {
      std::cerr << "kwiba: this build has no HTTP client for the web edition\n";
      return 2;
    }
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
