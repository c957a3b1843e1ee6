#pragma once
// Sounds written out as WAV files (16-bit PCM, mono), for listening to them and measuring them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kwiba::audio {

// Writes the file beside its place and renames it there, so a failed write leaves no half file; returns
// an empty string, or what went wrong.
std::string writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int sampleRate);

// Renders every library sound into DIR/NAME.wav (DIR made if missing); returns the errors, one a line.
std::string renderSounds(const std::filesystem::path& dir, int sampleRate);

}  // namespace kwiba::audio
