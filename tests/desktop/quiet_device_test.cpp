// The audio device closes after a quiet second, and a sound after it opens the device again and still
// starts within the device's first blocks. SDL's disk driver records what the device was sent, from the
// moment it was last opened.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "assets/sounds.hpp"
#include "platform/sdl/sound_service.hpp"
#include "store_dir.hpp"

namespace kwiba {
namespace {

constexpr int kBlockFrames = 1024;

class QuietDevice : public StoreDirTest {
 protected:
  void SetUp() override {
    StoreDirTest::SetUp();
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", (dir / "device.raw").c_str(), 1);
  }
  void TearDown() override {
    SDL_Quit();
    StoreDirTest::TearDown();
  }
  // The first stereo frame of the recording that is not near silence; -1 when there is none.
  long firstSoundingFrame() const {
    const std::string data = readFile(dir / "device.raw");
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
      const auto v = static_cast<std::int16_t>(static_cast<unsigned char>(data[i]) |
                                               (static_cast<unsigned char>(data[i + 1]) << 8));
      if (std::abs(v) > 300) return static_cast<long>(i / 4);
    }
    return -1;
  }
};

TEST_F(QuietDevice, ASoundAfterAQuietSpellOpensTheDeviceAgainAndStartsInItsFirstBlocks) {
  const int coins = static_cast<int>(assets::Sound::snd_coins);
  {
    sdl::MixerSounds sounds([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(sounds.open());
    sounds.play(coins, 1, 1.0);  // waits for its rendering
    // the interactive loop's rests at every tick, until the sound has ended and a quiet second passed
    for (int tick = 0; tick < 100; ++tick) {
      sounds.rest();
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    sounds.play(coins, 1, 1.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  // a device left open would have written the first sound and seconds of silence before the second
  const long first = firstSoundingFrame();
  ASSERT_GE(first, 0) << "the sound after the quiet spell never reached the device";
  EXPECT_LT(first, 2 * kBlockFrames);
}

}  // namespace
}  // namespace kwiba
