#include "platform/sdl/sound_service.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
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

// The sounds of the running app, for stopRenderingAtExit.
std::atomic<MixerSounds*> gRendering{nullptr};

void fadeEffect(int, void* stream, int len, void* fade) {
  static_cast<StopFade*>(fade)->apply(static_cast<std::int16_t*>(stream), len / 4, 2);
}

}  // namespace

MixerSounds::MixerSounds(const std::function<void(const std::string&)>& warn) : warn_(warn) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    warn(std::string("no sound: ") + SDL_GetError());
    return;
  }
  open_ = true;
  int rate = kRate, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  Mix_QuerySpec(&rate, &format, &channels);
  Mix_AllocateChannels(kChannels);
  fades_ = (format == AUDIO_S16SYS && channels == 2);
  for (int c = 0; c < kChannels; ++c)
    channelFades_.push_back(std::make_unique<StopFade>(static_cast<int>(std::lround(kStopFadeSeconds * rate))));
  buffers_.resize(assets::kSoundCount);
  // std::exit (a store that is refused) runs the static destructors, the synthesis library's among them,
  // while the renderer may still be at work: it is stopped and joined first.
  static const bool registered = std::atexit(stopRenderingAtExit) == 0;
  (void)registered;
  gRendering = this;
  renderer_ = std::thread([this, rate, format, channels] { render(rate, format, channels); });
  setMasterVolume(1.0);
}

void MixerSounds::stopRenderingAtExit() {
  MixerSounds* sounds = gRendering.exchange(nullptr);
  if (!sounds || !sounds->renderer_.joinable()) return;
  sounds->cancelRender_ = true;
  sounds->renderer_.join();
}

// On the worker thread: touches nothing but the buffers.
void MixerSounds::render(int rate, Uint16 format, int channels) {
  for (int i = 0; i < assets::kSoundCount && !cancelRender_; ++i) {
    std::vector<Sint16> mono;
    try {
      mono = audio::synthesizeSound(assets::kSoundNames[static_cast<std::size_t>(i)], rate);
    } catch (const std::runtime_error& e) {
      renderError_ = e.what();
      return;
    }
    if (mono.empty()) continue;
    // Mix_QuickLoad_RAW takes the device's format and keeps the buffer: convert once, keep it here.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate, format, static_cast<Uint8>(channels), rate) < 0) continue;
    const int bytes = static_cast<int>(mono.size() * sizeof(Sint16));
    std::vector<Uint8>& buf = buffers_[static_cast<std::size_t>(i)];
    buf.resize(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::copy_n(reinterpret_cast<const Uint8*>(mono.data()), bytes, buf.begin());
    cvt.buf = buf.data();
    cvt.len = bytes;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
      buf.clear();
      continue;
    }
    buf.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : bytes));
  }
}

void MixerSounds::ready() {
  if (!renderer_.joinable()) return;
  renderer_.join();
  if (!renderError_.empty()) warn_("no sound: " + renderError_);
  chunks_.assign(assets::kSoundCount, nullptr);
  for (std::size_t i = 0; i < buffers_.size(); ++i)
    if (!buffers_[i].empty()) chunks_[i] = Mix_QuickLoad_RAW(buffers_[i].data(), static_cast<Uint32>(buffers_[i].size()));
}

MixerSounds::~MixerSounds() {
  if (!open_) return;
  gRendering = nullptr;
  ready();
  Mix_HaltChannel(-1);
  for (Mix_Chunk* c : chunks_)
    if (c) Mix_FreeChunk(c);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSounds::play(int sound, int times, double volume) {
  if (open_) ready();
  if (!open_ || sound < 0 || sound >= static_cast<int>(chunks_.size()) || !chunks_[static_cast<std::size_t>(sound)]) return;
  const int free = Mix_GroupAvailable(-1);
  if (free < 0) return;
  // A channel's effects go when it stops playing; each play registers its fade anew.
  channelFades_[static_cast<std::size_t>(free)]->reset();
  if (fades_) Mix_RegisterEffect(free, fadeEffect, nullptr, channelFades_[static_cast<std::size_t>(free)].get());
  const int channel = Mix_PlayChannel(free, chunks_[static_cast<std::size_t>(sound)], std::max(1, times) - 1);
  if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(MIX_MAX_VOLUME * std::clamp(volume, 0.0, 1.0))));
}

void MixerSounds::stopAll() {
  if (!open_) return;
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
  if (open_) Mix_MasterVolume(static_cast<int>(std::lround(MIX_MAX_VOLUME * std::clamp(volume, 0.0, 2.0) / 2)));
}

}  // namespace kwiba::sdl
