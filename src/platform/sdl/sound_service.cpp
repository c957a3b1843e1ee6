#include "platform/sdl/sound_service.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <cstdlib>
#include <stdexcept>

#include "assets/sounds.hpp"
#include "platform/sdl/audio/synth.hpp"

namespace kwiba::sdl {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 48;  // the coin refill alone starts a sound at every step
constexpr double kStopFadeSeconds = 0.01;
// A stopped channel is expired once its fade has surely run: the next block of the mixer starts it.
constexpr int kStopExpireMs = 60;
constexpr int kBlockSamples = 1024;
constexpr auto kQuietBeforeClosing = std::chrono::seconds(1);

// The threads here call SDL, which keeps an error buffer for each thread that meets an error and frees
// it only for the threads it started itself: each of them ends with SDL_TLSCleanup.

// The sounds of the running app, for stopRenderingAtExit.
std::atomic<MixerSounds*> gRendering{nullptr};

void fadeEffect(int, void* stream, int len, void* fade) {
  static_cast<StopFade*>(fade)->apply(static_cast<std::int16_t*>(stream), len / 4, 2);
}

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes lines of its own for a missing card or device before SDL gives up on it; the app says
// in one line of its own that it plays without sound.
void quietenAlsa() {
  using SetHandler = int (*)(void (*)(const char*, int, const char*, int, const char*, ...));
  static void* const alsa = SDL_LoadObject("libasound.so.2");  // kept: the handler stays set
  SDL_ClearError();  // no ALSA, nothing to quieten
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler"))) set(ignoreAlsaError);
  SDL_ClearError();
}

}  // namespace

MixerSounds::MixerSounds(const std::function<void(const std::string&)>& warn) : warn_(warn) {
  quietenAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !openDevice()) {
    warn(std::string("no sound: ") + SDL_GetError());
    return;
  }
  open_ = true;
  const int rate = rate_, channels = channels_;
  const Uint16 format = format_;
  fades_ = (format == AUDIO_S16SYS && channels == 2);
  for (int c = 0; c < kChannels; ++c)
    channelFades_.push_back(std::make_unique<StopFade>(static_cast<int>(std::lround(kStopFadeSeconds * rate))));
  buffers_.resize(assets::kSoundCount);
  chunks_.assign(assets::kSoundCount, nullptr);
  rendered_.assign(assets::kSoundCount, false);
  // std::exit (a store that is refused) runs the static destructors, the synthesis library's among them,
  // while the renderer may still be at work: it is stopped and joined first.
  static const bool registered = std::atexit(stopRenderingAtExit) == 0;
  (void)registered;
  gRendering = this;
  renderer_ = std::thread([this, rate, format, channels] {
    render(rate, format, channels);
    SDL_TLSCleanup();
  });
  setMasterVolume(1.0);
  quietSince_ = std::chrono::steady_clock::now();
}

bool MixerSounds::openDevice() {
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBlockSamples) != 0) return false;
  int rate = kRate, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  Mix_QuerySpec(&rate, &format, &channels);
  if (format_ && (rate != rate_ || format != format_ || channels != channels_)) {
    Mix_CloseAudio();
    SDL_SetError("the audio device came back in another format");
    return false;
  }
  rate_ = rate;
  format_ = format;
  channels_ = channels;
  Mix_AllocateChannels(kChannels);
  Mix_MasterVolume(masterVolume_);
  return true;
}

void MixerSounds::rest() {
  if (!open_ || closed_) return;
  const auto now = std::chrono::steady_clock::now();
  if (Mix_Playing(-1) > 0) {
    quietSince_ = now;
    return;
  }
  if (now - quietSince_ < kQuietBeforeClosing) return;
  closed_ = true;
  closer_ = std::thread([] {
    Mix_CloseAudio();
    SDL_TLSCleanup();
  });
}

bool MixerSounds::reopen() {
  if (closer_.joinable()) closer_.join();
  closed_ = false;
  quietSince_ = std::chrono::steady_clock::now();
  if (openDevice()) return true;
  open_ = false;
  warn_(std::string("no sound: ") + SDL_GetError());
  return false;
}

void MixerSounds::stopRenderingAtExit() {
  MixerSounds* sounds = gRendering.exchange(nullptr);
  if (!sounds || !sounds->renderer_.joinable()) return;
  sounds->cancelRender_ = true;
  sounds->renderer_.join();
}

// On the worker thread: touches nothing but a buffer until it is marked rendered.
void MixerSounds::render(int rate, Uint16 format, int channels) {
  // The crown show's long sound last: it plays at the earliest after a top win.
  std::vector<int> order;
  for (int i = 0; i < assets::kSoundCount; ++i)
    if (i != static_cast<int>(assets::Sound::vollbild_krone_s)) order.push_back(i);
  order.push_back(static_cast<int>(assets::Sound::vollbild_krone_s));
  for (int i : order) {
    if (cancelRender_) break;
    try {
      renderOne(i, rate, format, channels);
    } catch (const std::runtime_error& e) {
      const std::lock_guard lock(renderMutex_);
      renderError_ = e.what();
      break;
    }
    const std::lock_guard lock(renderMutex_);
    rendered_[static_cast<std::size_t>(i)] = true;
    renderedChanged_.notify_all();
  }
  const std::lock_guard lock(renderMutex_);
  renderDone_ = true;
  renderedChanged_.notify_all();
}

void MixerSounds::renderOne(int i, int rate, Uint16 format, int channels) {
  const std::vector<Sint16> mono = audio::synthesizeSound(assets::kSoundNames[static_cast<std::size_t>(i)], rate, &cancelRender_);
  if (mono.empty()) return;
  // Mix_QuickLoad_RAW takes the device's format and keeps the buffer: convert once, keep it here.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate, format, static_cast<Uint8>(channels), rate) < 0) return;
  const int bytes = static_cast<int>(mono.size() * sizeof(Sint16));
  std::vector<Uint8>& buf = buffers_[static_cast<std::size_t>(i)];
  buf.resize(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::copy_n(reinterpret_cast<const Uint8*>(mono.data()), bytes, buf.begin());
  cvt.buf = buf.data();
  cvt.len = bytes;
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    buf.clear();
    return;
  }
  buf.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : bytes));
}

Mix_Chunk* MixerSounds::chunk(int sound) {
  const auto i = static_cast<std::size_t>(sound);
  if (chunks_[i]) return chunks_[i];
  std::unique_lock lock(renderMutex_);
  renderedChanged_.wait(lock, [&] { return rendered_[i] || renderDone_; });
  if (renderDone_ && !renderError_.empty() && !errorWarned_) {
    errorWarned_ = true;
    warn_("no sound: " + renderError_);
  }
  if (rendered_[i] && !buffers_[i].empty())
    chunks_[i] = Mix_QuickLoad_RAW(buffers_[i].data(), static_cast<Uint32>(buffers_[i].size()));
  return chunks_[i];
}

MixerSounds::~MixerSounds() {
  if (closer_.joinable()) closer_.join();
  if (!open_ && !format_) return;
  gRendering = nullptr;
  cancelRender_ = true;
  if (renderer_.joinable()) renderer_.join();
  if (open_ && !closed_) Mix_HaltChannel(-1);
  for (Mix_Chunk* c : chunks_)
    if (c) Mix_FreeChunk(c);
  if (open_ && !closed_) Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSounds::play(int sound, int times, double volume) {
  if (!open_ || sound < 0 || sound >= assets::kSoundCount) return;
  if (closed_ && !reopen()) return;
  quietSince_ = std::chrono::steady_clock::now();
  // The first play of a sound waits for its rendering if it has to.
  Mix_Chunk* c = chunk(sound);
  if (!c) return;
  const int free = Mix_GroupAvailable(-1);
  if (free < 0) return;
  // A channel's effects go when it stops playing; each play registers its fade anew.
  channelFades_[static_cast<std::size_t>(free)]->reset();
  if (fades_) Mix_RegisterEffect(free, fadeEffect, nullptr, channelFades_[static_cast<std::size_t>(free)].get());
  const int channel = Mix_PlayChannel(free, c, std::max(1, times) - 1);
  if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(MIX_MAX_VOLUME * std::clamp(volume, 0.0, 1.0))));
}

void MixerSounds::stopAll() {
  if (!open_ || closed_) return;  // a closed device plays nothing
  if (!fades_) {
    Mix_HaltChannel(-1);
    return;
  }
  for (int c = 0; c < kChannels; ++c)
    if (Mix_Playing(c)) {
      channelFades_[static_cast<std::size_t>(c)]->start();
      Mix_ExpireChannel(c, kStopExpireMs);
    }
}

void MixerSounds::setMasterVolume(double volume) {
  masterVolume_ = static_cast<int>(std::lround(MIX_MAX_VOLUME * std::clamp(volume, 0.0, 2.0) / 2));
  if (open_ && !closed_) Mix_MasterVolume(masterVolume_);
}

}  // namespace kwiba::sdl
