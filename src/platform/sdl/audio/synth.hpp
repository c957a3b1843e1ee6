#pragma once
// The machine's sounds, made in code: each library sound has a short recipe of tones, sweeps and noise
// that is rendered once at start into a sample buffer.

#include <cstdint>
#include <string_view>
#include <vector>

namespace kwiba::audio {

// Mono 16-bit samples at the given rate, peaking at 90 % of full scale; empty for an unknown name.
std::vector<std::int16_t> synthesizeSound(std::string_view name, int sampleRate);

}  // namespace kwiba::audio
