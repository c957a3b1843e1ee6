#pragma once
// The desktop machine: an SDL window showing the face, 25 ticks a second on a fixed timestep, pointer
// input, SDL_mixer sounds and the store file. It is also a script host, so `kwiba --script` runs the
// script language on the real window and goes on interactively where the script ends without `quit`.

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "console/script.hpp"
#include "core/automat.hpp"
#include "platform/headless/headless.hpp"
#include "platform/no_web_edition.hpp"
#include "platform/sdl/full_screen.hpp"
#include "platform/sdl/input.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/sound_service.hpp"
#include "platform/sdl/x_connection_wait.hpp"

namespace kwiba::sdl {

struct Options {
  std::optional<std::string> script;
  std::optional<std::string> storePath;  // none: the store in the user's data directory
  std::optional<std::uint64_t> seed;     // none: a new seed at every start
  int windowWidth = 0, windowHeight = 0; // 0: fitted to the screen
  bool timing = false;                   // report the time to the first frame
  bool wholeFrames = false;              // draw every frame whole (KWIBA_WHOLE_FRAMES=1), to check the renderer
  std::optional<std::string> firstFramePath;  // KWIBA_FIRST_FRAME: the first frame shown, written there as a PNG
  LaunchParameters launch;               // the edition, its server and customer number
  HttpClient* server = nullptr;          // the web edition's server; none: a build without the web edition
};

class DesktopApp final : public ScriptHost, public AppControl {
 public:
  explicit DesktopApp(const Options& options);
  ~DesktopApp() override;

  // false, with a message on standard error, when no window could be made.
  bool ok() const { return window_ && renderer_; }
  // Runs the script, if any, then the interactive loop; the exit status.
  int run();
  // The window's title: "kwiba", with a note when the machine stopped or its store was damaged.
  std::string title() const;

  // ScriptHost
  Automat& automat() override { return *automat_; }
  void tick() override;
  void restart() override;
  void queueRandom(double value) override { random_.queue(value); }
  headless::RecordedSounds takeSounds() override { return sounds_.take(); }
  std::optional<std::string> screenshot(const std::string& path) override;
  bool quitRequested() const override { return quit_; }

  // AppControl
  void quit() override { quit_ = true; }
  void setExactFit(bool exact) override;

 private:
  // The sounds go to the mixer and are recorded for the script's `sounds`.
  class TeeSounds final : public SoundService {
   public:
    explicit TeeSounds(MixerSounds& mixer) : mixer_(mixer) {}
    void play(int sound, int times, double volume) override {
      mixer_.play(sound, times, volume);
      recorder_.play(sound, times, volume);
    }
    void stopAll() override {
      mixer_.stopAll();
      recorder_.stopAll();
    }
    void setMasterVolume(double volume) override { mixer_.setMasterVolume(volume); }
    headless::RecordedSounds take() { return recorder_.takeAll(); }
    void setRecording(bool on) { recorder_.setRecording(on); }

   private:
    MixerSounds& mixer_;
    headless::RecordingSounds recorder_;
  };

  void makeMachine();
  // One tick of play, as the interactive loop runs it.
  void playTick();
  // Runs the start-up's first ticks at once, before anything is shown, up to the first tick that shows
  // what the player is to see open: the first frame shows the whole face with its displays drawn, not
  // the pieces that the ticks add one by one; in the web edition it shows the loading window's first
  // picture, and its opening is seen.
  void runToOpening();
  bool openingShown() const;
  void loop();
  void handle(const SDL_Event& event);
  void present();
  // The frame the renderer holds, as a PNG; why not, if it cannot be written.
  std::optional<std::string> writeFrame(const std::string& path);
  void makeRenderer();
  void resized();
  void updateOutput();
  // Shows what the renderer drew: the whole window, or only the areas of the last update.
  void putOnScreen(bool whole);

  Options options_;
  std::chrono::steady_clock::time_point started_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<XConnectionWait> xWait_;
  std::unique_ptr<FullScreen> fullScreen_;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<MixerSounds> mixer_;
  TeeSounds sounds_;
  headless::ScriptedRandom random_;
  headless::TickClock clock_;  // machine time: 40 ms a tick
  NoWebEdition noServer_;
  HttpClient& http_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<Automat> automat_;
  PointerInput input_;
  bool quit_ = false;
  bool exactFit_ = false;
  bool dirty_ = true;
  bool faultShown_ = false;  // the machine's stop, told once per machine
  bool firstFrameReported_ = false;
  bool onSurface_ = false;      // the renderer draws on the window surface
  bool waitForEvents_ = false;  // the video driver can sleep in its event wait
  std::uint64_t drawnRevision_ = ~0ull;
  double pixelScale_ = 1;
};

}  // namespace kwiba::sdl
