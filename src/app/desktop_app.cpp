#include "app/desktop_app.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include "assets/placements.hpp"
#include "console/script_file.hpp"
#include "core/constants.hpp"
#include "core/install.hpp"
#include "core/tick_driver.hpp"
#include "platform/store/file_store.hpp"

namespace kwiba::sdl {
namespace {

constexpr auto kTick = std::chrono::milliseconds(kMillisPerTick);
constexpr int kMaxCatchUp = 5;  // ticks run at once after a stall; beyond it the machine falls behind
constexpr auto kPumpAtLeastEvery = std::chrono::seconds(1);
// The start-up builds the face over its first ticks and draws the displays at their first refresh, at
// the ninth; the web edition's loading window comes at the third; the start-up is 29 ticks in all.
constexpr std::uint64_t kOpeningBy = 29;

void warn(const std::string& message) { std::cerr << "kwiba: " << message << '\n'; }

std::uint64_t freshSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
         static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::unique_ptr<KeyValueStore> openStore(const std::optional<std::string>& chosen) {
  std::string path;
  if (chosen) {
    path = *chosen;
  } else if (char* pref = SDL_GetPrefPath("", "kwiba")) {
    path = std::string(pref) + "kwiba.store";
    SDL_free(pref);
  } else {
    warn(std::string("no data directory for the store (") + SDL_GetError() + "); nothing is saved in this run");
    return std::make_unique<headless::MemoryStore>();
  }
  return store::openOrExit(path, store::keptFieldSchema(), warn);
}

// A damaged store that was set aside at start-up: the player learns it without a terminal in view.
bool setAsideAtStart(const KeyValueStore& kept) {
  const auto* file = dynamic_cast<const store::FileStore*>(&kept);
  return file && file->setAside();
}

// The window: the stage at a size that fits the screen, unless the options give one.
std::pair<int, int> windowSize(const Options& o) {
  if (o.windowWidth > 0 && o.windowHeight > 0) return {o.windowWidth, o.windowHeight};
  SDL_Rect usable{0, 0, 0, 0};
  double scale = 1.0;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
    scale = std::min({1.0, usable.h * 0.92 / assets::kStageHeight, usable.w * 0.92 / assets::kStageWidth});
  return {static_cast<int>(assets::kStageWidth * scale), static_cast<int>(assets::kStageHeight * scale)};
}

}  // namespace

DesktopApp::DesktopApp(const Options& options)
    : options_(options),
      started_(std::chrono::steady_clock::now()),
      mixer_(std::make_unique<MixerSounds>(warn)),
      sounds_(*mixer_),
      random_(options.seed.value_or(freshSeed())),
      http_(options.server ? *options.server : noServer_),
      // the web edition keeps the state on its server and never opens the local store
      store_(options.launch.io <= 1 ? std::make_unique<headless::MemoryStore>()
                                    : openStore(options_.storePath)) {  // a store that is refused ends the app before a window opens
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    warn(std::string("no video: ") + SDL_GetError());
    return;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  waitForEvents_ = driver == "x11" || driver == "wayland" || driver == "windows" || driver == "cocoa";
  auto [w, h] = windowSize(options_);
  window_ = SDL_CreateWindow("kwiba", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    warn(std::string("cannot open a window: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowMinimumSize(window_, 160, 225);
  xWait_ = std::make_unique<XConnectionWait>(window_);
  fullScreen_ = std::make_unique<FullScreen>(window_);
  // The software renderer draws on the window surface itself, which keeps the frame between ticks, so
  // that only the changed areas go to the screen; any other renderer presents whole frames.
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  onSurface_ = chosen && std::string(chosen) == "software";
  makeRenderer();
  if (!renderer_) {
    warn(std::string("cannot draw in the window: ") + SDL_GetError());
    return;
  }
  makeMachine();
}

void DesktopApp::makeRenderer() {
  scene_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (onSurface_) {
    // a new window size means a new surface, and with it a new renderer and new textures
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) renderer_ = SDL_CreateSoftwareRenderer(surface);
    if (!renderer_) onSurface_ = false;
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);  // the one the hints choose
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return;
  scene_ = std::make_unique<SceneRenderer>(renderer_);
  scene_->setWholeFrames(options_.wholeFrames);
  scene_->setOutputKeepsFrame(onSurface_);
  if (onSurface_)
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) scene_->setKeptAreaFormat(surface->format->format);
  updateOutput();
}

DesktopApp::~DesktopApp() {
  automat_.reset();
  scene_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  xWait_.reset();
  fullScreen_.reset();
  if (window_) SDL_DestroyWindow(window_);
  mixer_.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopApp::makeMachine() {
  automat_.reset();
  automat_ = std::make_unique<Automat>(machineProgram(), Services{random_, sounds_, *store_, clock_, *this, http_, options_.launch});
  dirty_ = true;
  faultShown_ = false;
  if (window_)
    SDL_SetWindowTitle(window_, setAsideAtStart(*store_) ? "kwiba - damaged store set aside (see the terminal)" : "kwiba");
}

std::string DesktopApp::title() const { return window_ ? SDL_GetWindowTitle(window_) : ""; }

void DesktopApp::tick() {
  playTick();
  // A script runs far faster than real time: like kwiba-sim it waits for the replies in flight, so that
  // it prints the same every time. Play itself never waits.
  http_.awaitInFlight();
  http_.poll();
}

void DesktopApp::playTick() {
  runTick(*automat_, clock_);
  // Play reached a phase this build does not have: say so on the terminal and in the title bar.
  if (!faultShown_ && !automat_->fault().empty()) {
    faultShown_ = true;
    warn("the machine stopped: " + automat_->fault());
    if (window_) SDL_SetWindowTitle(window_, "kwiba - stopped (see the terminal)");
  }
}

void DesktopApp::restart() { makeMachine(); }

void DesktopApp::resized() {
  if (onSurface_)
    makeRenderer();
  else
    updateOutput();
}

void DesktopApp::updateOutput() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  pixelScale_ = ww > 0 ? static_cast<double>(pw) / ww : 1.0;
  scene_->setOutput(pw, ph, exactFit_);
  dirty_ = true;
}

void DesktopApp::setExactFit(bool exact) {
  exactFit_ = exact;
  // The full-screen switch: the window fills the screen and the stage is stretched to it exactly.
  fullScreen_->set(exact);
  resized();
}

std::optional<std::string> DesktopApp::screenshot(const std::string& path) {
  scene_->update(automat_->scene);
  scene_->show();
  auto error = writeFrame(path);
  putOnScreen(true);
  return error;
}

// Before the frame is presented: after a present the back buffer's content is undefined.
std::optional<std::string> DesktopApp::writeFrame(const std::string& path) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
    return std::string("screenshot: cannot read the frame: ") + SDL_GetError();
  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                                 CAIRO_FORMAT_RGB24, w, h, w * 4);
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) return "screenshot: cannot write " + path + ": " + cairo_status_to_string(status);
  return std::nullopt;
}

void DesktopApp::present() {
  const bool changed = scene_->update(automat_->scene);
  drawnRevision_ = automat_->scene.revision();
  if (!changed && !dirty_) return;  // a clip moved on without a change of look
  scene_->show();
  const bool first = !firstFrameReported_;
  if (first && options_.firstFramePath)
    if (auto error = writeFrame(*options_.firstFramePath)) warn(*error);
  putOnScreen(dirty_ || scene_->lastAreas().empty());
  dirty_ = false;
  if (first) {
    firstFrameReported_ = true;
    if (options_.timing) {
      // the wall clock too, so that a caller can count from the moment it started the process
      const auto ms = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started_).count() / 1000.0;
      const auto epoch = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
      std::cerr << "kwiba: first frame after " << ms << " ms, at " << epoch << " ms since the epoch\n";
    }
  }
}

void DesktopApp::putOnScreen(bool whole) {
  if (!onSurface_) {
    SDL_RenderPresent(renderer_);
    return;
  }
  SDL_RenderFlush(renderer_);
  const auto& areas = scene_->lastAreas();
  if (whole)
    SDL_UpdateWindowSurface(window_);
  else
    SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size()));
}

void DesktopApp::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized();
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) dirty_ = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.letGo(*automat_);
      break;
    case SDL_KEYDOWN:
      // Escape leaves full screen, as a desktop player expects, and turns the machine's switch off with
      // it: the next VOLLBILD press turns full screen on again, not off a second time.
      if (e.key.keysym.sym == SDLK_ESCAPE && exactFit_) {
        automat_->vollbild = 0;
        setExactFit(false);
      }
      break;
    default:
      input_.handle(*automat_, e, *scene_, pixelScale_);
  }
}

bool DesktopApp::openingShown() const {
  if (options_.launch.io > 1) return automat_->digitGlyphs.drawn;
  const Scene& scene = automat_->scene;
  const PicId loading = scene.find("fenster_laden");
  return loading != kNoPicture && scene.orderIndex(loading) < scene.order().size();
}

void DesktopApp::runToOpening() {
  while (!openingShown() && automat_->ticks() < kOpeningBy) playTick();
}

void DesktopApp::loop() {
  using Clock = std::chrono::steady_clock;
  runToOpening();
  // the first frame shows the burst's last tick, and the next one is due a tick later
  auto next = Clock::now() + kTick;
  // A wait that ran to its end saw no event come after it had taken the ones waiting: the tick needs no
  // look of its own at the window's events.
  bool waitedOut = false;
  auto pumped = next;
  while (!quit_) {
    SDL_Event e;
    // SDL keeps the screen saver off from within its pump, which a wait on the X connection alone skips
    if (!waitedOut || Clock::now() - pumped >= kPumpAtLeastEvery) {
      while (SDL_PollEvent(&e)) handle(e);
      pumped = Clock::now();
    }
    waitedOut = false;
    http_.poll();  // replies reach the machine between ticks, as input does
    if (quit_) break;
    const auto now = Clock::now();
    int ran = 0;
    while (now >= next && ran < kMaxCatchUp && !quit_) {
      playTick();
      next += kTick;
      ++ran;
    }
    if (now - next > kTick * kMaxCatchUp) next = now + kTick;  // after a stall, go on from now
    if (quit_) break;
    // Only an idle machine lets the device close: a game's quiet gaps would make it reopen, and a
    // reopen costs the tick of the sound that needs it.
    if (ran > 0 && automat_->start_automatik == 0) mixer_->rest();
    if (dirty_ || automat_->scene.revision() != drawnRevision_) present();
    // sleep until the next tick; input wakes the loop early where the driver can wait for it
    // rounded up: a wait cut short wakes the loop just before the tick, to spin until it comes
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
    if (wait <= 0) continue;
    if (xWait_ && xWait_->active()) {
      waitedOut = !xWait_->wait(static_cast<int>(wait));
    } else if (waitForEvents_) {
      if (SDL_WaitEventTimeout(&e, static_cast<int>(wait)))
        handle(e);
      else
        waitedOut = true;
    } else {
      std::this_thread::sleep_until(next);
    }
  }
}

int DesktopApp::run() {
  if (options_.script) {
    std::ifstream file;
    if (auto error = openScript(*options_.script, file)) {
      warn(*error);
      return 2;
    }
    ScriptRunner runner(*this, std::cout, std::cerr);
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
      const ScriptRunner::Result r = runner.runLine(line, number);
      if (r == ScriptRunner::Result::error) return 2;
      if (r == ScriptRunner::Result::quit) return 0;  // the script's quit, or the window's Quit
    }
    std::cout.flush();
  }
  sounds_.setRecording(false);  // nobody asks for the events any more
  loop();
  return 0;
}

}  // namespace kwiba::sdl
