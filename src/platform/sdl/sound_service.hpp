#pragma once
// The machine's sounds through SDL_mixer: the 42 recipes rendered once at start into buffers of the
// device's format, played on enough channels that every start overlaps the ones still playing. The
// rendering runs beside the first frames; the first play of a sound waits for that sound if it has to. A stop of all
// sounds fades every playing channel out in 10 ms instead of halting it in mid-wave. A device that has played
// nothing for a second is closed, as SDL's audio thread wakes some forty times a second to write silence
// into it; the next sound opens it again within its own play, on its own tick.

#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services.hpp"
#include "platform/sdl/stop_fade.hpp"

namespace kwiba::sdl {

class MixerSounds final : public SoundService {
 public:
  // Without an audio device the machine plays on silently; warn says so once.
  explicit MixerSounds(const std::function<void(const std::string&)>& warn);
  ~MixerSounds() override;
  MixerSounds(const MixerSounds&) = delete;
  MixerSounds& operator=(const MixerSounds&) = delete;

  void play(int sound, int times, double volume) override;
  void stopAll() override;
  // volume is vol / 50, 0..2. The mixer runs at half gain, so 2.0 plays twice as loud as 1.0 and a
  // single sound still does not clip.
  void setMasterVolume(double volume) override;

  bool open() const { return open_; }
  // Between ticks, from the interactive loop: closes the device once it has been quiet long enough.
  void rest();

 private:
  bool openDevice();
  // Brings the closed device back before a sound plays; false when it cannot, and the app goes silent.
  bool reopen();
  void render(int rate, Uint16 format, int channels);
  void renderOne(int sound, int rate, Uint16 format, int channels);
  Mix_Chunk* chunk(int sound);  // made from its buffer once that is rendered
  static void stopRenderingAtExit();

  bool open_ = false;
  bool fades_ = false;  // the device takes 16-bit samples, which the fade scales
  // The device's format, which the rendered buffers are in: a reopened device must take it again.
  int rate_ = 0, channels_ = 0;
  Uint16 format_ = 0;
  int masterVolume_ = MIX_MAX_VOLUME / 2;
  bool closed_ = false;  // quiet, its audio thread gone
  std::chrono::steady_clock::time_point quietSince_;
  // SDL waits some sixty milliseconds for the device to drain when it closes: the loop does not.
  std::thread closer_;
  std::function<void(const std::string&)> warn_;
  std::mutex renderMutex_;  // guards rendered_, renderDone_ and renderError_
  std::condition_variable renderedChanged_;
  std::vector<bool> rendered_;
  bool renderDone_ = false;
  std::string renderError_;
  bool errorWarned_ = false;
  std::vector<std::unique_ptr<StopFade>> channelFades_;
  std::atomic<bool> cancelRender_{false};
  std::thread renderer_;
  std::vector<std::vector<Uint8>> buffers_;
  std::vector<Mix_Chunk*> chunks_;
};

}  // namespace kwiba::sdl
