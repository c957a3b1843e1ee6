#pragma once
// Where the ladders' frames stand on the face. They are worked out from the lamps' places and the
// glass the artwork draws inside each lamp's picture, so that every frame holds its lamps with a
// margin wherever the lamps stand.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kwiba::art {

struct Box {
  double x, y, w, h;
  double right() const { return x + w; }
  double bottom() const { return y + h; }
};

// The smallest box round all of them.
Box bounds(std::span<const Box> boxes);

// The glass inside a lamp's picture of that size, in the picture's units (drawn in lamps.cpp).
Box lampGlassInPicture(std::string_view symbol, double w, double h);
// A lamp's glass on the stage at its home place (a lamp id of assets::lamps()).
Box lampGlass(int lamp);

// The room between a frame's outer edge and the glass of each lamp it holds.
inline constexpr double kFrameMargin = 5;

struct LadderFrame {
  std::vector<int> lamps;  // the lamp ids it holds
  std::vector<Box> boxes;  // the frame is their union
};

// The middle ladder's ground pictures (`mitte_bg_*`) stand over its frame and leave it this much of their
// edge and round their corners alike; where the frame rises above them, it has their top colour, so
// that the two read as one.
inline constexpr double kMiddleFrameEdge = 1.5, kMiddleFrameRadius = 8;
inline constexpr std::uint32_t kMiddleGroundTop = 0x140c2c;

// Indexed by assets::Ladder.
const std::array<LadderFrame, 3>& ladderFrames();

}  // namespace kwiba::art
