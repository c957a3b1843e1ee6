// The ladders' frames on the face hold every lamp of their ladder with a margin, stand on the stage and
// cover no lamp that is not theirs.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/ladder_lamps.hpp"
#include "assets/placements.hpp"
#include "platform/sdl/art/ladder_frames.hpp"

namespace kwiba {
namespace {

using art::Box;

// Edges may coincide: a box counts as inside itself, so a lamp whose margin ends flush with its
// frame passes.
bool inside(const Box& inner, const Box& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.bottom() <= outer.bottom();
}

// The comparisons are strict, so a box that begins exactly at the other's right() or bottom() only
// touches it and does not overlap.
bool overlap(const Box& a, const Box& b) { return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom(); }

// The id is used as an index into lamps() with no range check, so a negative id must not get here.
std::string lampName(int id) { return std::string(assets::lamps()[static_cast<std::size_t>(id)].name); }

bool holds(const art::LadderFrame& f, int lamp) { return std::find(f.lamps.begin(), f.lamps.end(), lamp) != f.lamps.end(); }

TEST(LadderFrames, EachHoldsEveryLampOfItsColumnWithTheMargin) {
  struct Beside {
    assets::Ladder ladder;
    const char* start;
    const char* bonus;
  };
  // The start and bonus lamps are looked up by name because the column built below has only the
  // zero lamp, the rungs and the hundred.
  for (const Beside& side : {Beside{assets::Ladder::left, "START_links", "bonus_links"},
                             Beside{assets::Ladder::right, "START_rechts", "bonus_rechts"}}) {
    const auto& f = art::ladderFrames()[static_cast<std::size_t>(side.ladder)];
    EXPECT_TRUE(holds(f, assets::lampId(side.start))) << side.start;
    EXPECT_TRUE(holds(f, assets::lampId(side.bonus))) << side.bonus;
  }
  for (assets::Ladder ladder : assets::kLadders) {
    const auto& l = assets::ladderLamps(ladder);
    const auto& f = art::ladderFrames()[static_cast<std::size_t>(ladder)];
    std::vector<int> column = {l.zero};
    for (int id : l.rungLamps()) column.push_back(id);
    // A negative id means that the ladder has no such lamp. Without this check the frame would be
    // asked for lamp -1, and the failure message would index lamps() with it.
    if (l.hundred >= 0) column.push_back(l.hundred);
    for (int id : column) EXPECT_TRUE(holds(f, id)) << lampName(id);
    for (int id : f.lamps) {
      const Box g = art::lampGlass(id);
      // The margin goes on all four sides, so the size grows by twice its value: with a margin of
      // 3, a glass at x 20 of width 10 becomes x 17 of width 16.
      const Box withMargin = {g.x - art::kFrameMargin, g.y - art::kFrameMargin, g.w + 2 * art::kFrameMargin,
                              g.h + 2 * art::kFrameMargin};
      // One single box has to hold the lamp with its whole margin; two boxes that cover it only
      // together do not count.
      EXPECT_TRUE(std::any_of(f.boxes.begin(), f.boxes.end(), [&](const Box& b) { return inside(withMargin, b); }))
          << lampName(id) << " at " << g.x << ", " << g.y << " (" << g.w << " x " << g.h << ")";
    }
  }
}

TEST(LadderFrames, StandOnTheStageApartAndCoverNoOtherLamp) {
  const Box stage = {0, 0, assets::kStageWidth, assets::kStageHeight};
  const auto& frames = art::ladderFrames();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    for (const Box& b : frames[i].boxes) {
      EXPECT_TRUE(inside(b, stage)) << b.x << ", " << b.y << " to " << b.right() << ", " << b.bottom();
      // A lamp that is not the frame's own is tested by its bare glass, so a box may come into the
      // margin around it but not onto it.
      for (int id = 0; id < static_cast<int>(assets::lamps().size()); ++id)
        EXPECT_TRUE(holds(frames[i], id) || !overlap(b, art::lampGlass(id)))
            << lampName(id) << " under " << b.x << ", " << b.y << " to " << b.right() << ", " << b.bottom();
      // Starting at i + 1 compares each pair of frames once. Boxes of the same frame are not
      // compared, so they may overlap.
      for (std::size_t j = i + 1; j < frames.size(); ++j)
        for (const Box& other : frames[j].boxes) EXPECT_FALSE(overlap(b, other)) << "frame " << j;
    }
  }
}

}  // namespace
}  // namespace kwiba
