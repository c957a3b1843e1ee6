// The recorded sounds of the headless machine: the latest events are kept, the older ones only counted.

#include <gtest/gtest.h>

#include "platform/portable/portable_services.hpp"

namespace kwiba::portable {
namespace {

TEST(RecordingSounds, KeepsTheLatestEventsAndCountsTheOthers) {
  struct Case {
    std::size_t kept;
    int played;
    std::size_t taken;
    std::uint64_t dropped;
    int firstTaken;  // the sound of the oldest event handed over
  };
  const Case cases[] = {
      {4, 3, 3, 0, 0}, {4, 4, 4, 0, 0}, {4, 5, 4, 1, 1}, {4, 1000, 4, 996, 996}, {1, 7, 1, 6, 6}, {0, 5, 0, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kept " << c.kept << ", played " << c.played);
    RecordingSounds sounds(c.kept);
    for (int i = 0; i < c.played; ++i) sounds.play(i, 1, 50);
    EXPECT_LE(sounds.kept(), c.kept);
    const RecordedSounds taken = sounds.takeAll();
    ASSERT_EQ(taken.events.size(), c.taken);
    EXPECT_EQ(taken.dropped, c.dropped);
    if (!taken.events.empty()) {
      EXPECT_EQ(taken.events.front().sound, c.firstTaken);
      EXPECT_EQ(taken.events.back().sound, c.played - 1);
    }
    // a take begins the count anew
    sounds.stopAll();
    const RecordedSounds next = sounds.takeAll();
    EXPECT_EQ(next.dropped, c.kept == 0 ? 1u : 0u);
    EXPECT_EQ(next.events.size(), c.kept == 0 ? 0u : 1u);
  }
}

TEST(RecordingSounds, RecordsNothingWhileOff) {
  RecordingSounds sounds(4);
  sounds.setRecording(false);
  for (int i = 0; i < 10; ++i) sounds.play(i, 1, 50);
  sounds.stopAll();
  const RecordedSounds taken = sounds.takeAll();
  EXPECT_TRUE(taken.events.empty());
  EXPECT_EQ(taken.dropped, 0u);
}

}  // namespace
}  // namespace kwiba::portable
