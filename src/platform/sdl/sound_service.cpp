#include "platform/sdl/sound_service.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "assets/sounds.hpp"
#include "platform/sdl/audio/synth.hpp"

namespace kwiba::sdl {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 48;  // the coin refill alone starts a sound at every step

}  // namespace

MixerSounds::MixerSounds(const std::function<void(const std::string&)>& warn) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    warn(std::string("no sound: ") + SDL_GetError());
    return;
  }
  open_ = true;
  int rate = kRate, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  Mix_QuerySpec(&rate, &format, &channels);
  Mix_AllocateChannels(kChannels);
  buffers_.resize(assets::kSoundCount);
  renderer_ = std::thread([this, rate, format, channels] { render(rate, format, channels); });
  setMasterVolume(1.0);
}

// On the worker thread: touches nothing but the buffers.
void MixerSounds::render(int rate, Uint16 format, int channels) {
  for (int i = 0; i < assets::kSoundCount; ++i) {
    std::vector<Sint16> mono = audio::synthesizeSound(assets::kSoundNames[static_cast<std::size_t>(i)], rate);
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
  chunks_.assign(assets::kSoundCount, nullptr);
  for (std::size_t i = 0; i < buffers_.size(); ++i)
    if (!buffers_[i].empty()) chunks_[i] = Mix_QuickLoad_RAW(buffers_[i].data(), static_cast<Uint32>(buffers_[i].size()));
}

MixerSounds::~MixerSounds() {
  if (!open_) return;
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
  const int channel = Mix_PlayChannel(-1, chunks_[static_cast<std::size_t>(sound)], std::max(1, times) - 1);
  if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(MIX_MAX_VOLUME * std::clamp(volume, 0.0, 1.0))));
}

void MixerSounds::stopAll() {
  if (open_) Mix_HaltChannel(-1);
}

void MixerSounds::setMasterVolume(double volume) {
  if (open_) Mix_MasterVolume(static_cast<int>(std::lround(MIX_MAX_VOLUME * std::clamp(volume, 0.0, 2.0) / 2)));
}

}  // namespace kwiba::sdl
