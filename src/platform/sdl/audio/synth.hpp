#pragma once
// The machine's sounds, made on the synthesis library: each library sound's recipe is rendered once at
// start into a sample buffer, levelled by its family and with headroom for the stacks the machine plays.

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kwiba::audio {

// Mono 16-bit samples at the given rate; empty for an unknown name, and as soon as `cancel` is set (the
// crown show's sound alone takes a quarter of a second, more on a busy machine). Throws
// std::runtime_error when the library cannot make an instrument (its rawwave files missing).
std::vector<std::int16_t> synthesizeSound(std::string_view name, int sampleRate,
                                          const std::atomic<bool>* cancel = nullptr);

}  // namespace kwiba::audio
