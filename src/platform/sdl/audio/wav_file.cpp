/*
 * Builds a whole WAV file in memory and puts it in place by way of a temporary neighbour.
 * Rendering the library takes its sound names one by one; a sound that fails with a runtime error
 * adds a line to the result, and the rest are still tried.
 */
#include "platform/sdl/audio/wav_file.hpp"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "assets/sounds.hpp"
#include "platform/sdl/audio/synth.hpp"

namespace kwiba::audio {
namespace {

// Lowest byte first, as WAV wants it, whatever the machine's own order: 0x1234 in two bytes
// becomes 34 12.
void put(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

std::string writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string bytes = "RIFF";
  // Counts what follows this field: 4 bytes of WAVE, 24 of the format chunk, 8 of the data chunk's
  // head, then the samples. 100 samples give 36 + 200 = 236.
  put(bytes, 36 + dataBytes, 4);
  bytes += "WAVEfmt ";
  put(bytes, 16, 4);
  put(bytes, 1, 2);  // PCM
  put(bytes, 1, 2);  // mono
  put(bytes, static_cast<std::uint32_t>(sampleRate), 4);
  put(bytes, static_cast<std::uint32_t>(sampleRate) * 2, 4);
  put(bytes, 2, 2);
  put(bytes, 16, 2);
  bytes += "data";
  put(bytes, dataBytes, 4);
  for (std::int16_t s : samples) put(bytes, static_cast<std::uint16_t>(s), 2);

  std::filesystem::path part = path;
  part += ".part";
  {
    // The inner block closes the stream before the rename, which some systems refuse for an open
    // file.
    std::ofstream f(part, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f.flush()) {
      std::error_code ignored;
      std::filesystem::remove(part, ignored);
      return "cannot write " + path.string();
    }
  }
  std::error_code ec;
  std::filesystem::rename(part, path, ec);
  if (ec) {
    std::filesystem::remove(part, ec);
    return "cannot write " + path.string();
  }
  return {};
}

std::string renderSounds(const std::filesystem::path& dir, int sampleRate) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) return "cannot make the folder " + dir.string() + "\n";
  std::string errors;
  for (std::string_view name : assets::kSoundNames) {
    try {
      const std::string e = writeWav(dir / (std::string(name) + ".wav"), synthesizeSound(name, sampleRate), sampleRate);
      if (!e.empty()) errors += e + "\n";
    } catch (const std::runtime_error& e) {
      errors += std::string(e.what()) + "\n";
    }
  }
  return errors;
}

}  // namespace kwiba::audio
