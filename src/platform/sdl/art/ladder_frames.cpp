#include "platform/sdl/art/ladder_frames.hpp"

#include <algorithm>
#include <string>

#include "assets/ladder_lamps.hpp"
#include "assets/placements.hpp"
#include "platform/sdl/art/art.hpp"

namespace kwiba::art {
namespace {

// The lamps that stand beside a side ladder's column rather than on it. Over their rows the frame
// widens to hold them and the rungs level with them; above and below them it is as narrow as the
// column, clear of the logo and the jackpot displays.
constexpr std::array<std::array<std::string_view, 2>, 2> kBesideTheColumn = {{
    {"START_links", "bonus_links"},
    {"START_rechts", "bonus_rechts"},
}};

Box grown(Box b, double by) { return {b.x - by, b.y - by, b.w + 2 * by, b.h + 2 * by}; }

Box aroundLamps(std::span<const int> lamps) {
  std::vector<Box> glass;
  for (int id : lamps) glass.push_back(lampGlass(id));
  return grown(bounds(glass), kFrameMargin);
}

// The zero lamp, the rungs and the 100-games lamp: the lamps on the ladder's column.
std::vector<int> columnLamps(const assets::LadderLamps& l) {
  std::vector<int> out{l.zero};
  for (int id : l.rungLamps()) out.push_back(id);
  if (l.hundred >= 0) out.push_back(l.hundred);
  return out;
}

LadderFrame sideFrame(assets::Ladder ladder) {
  LadderFrame f;
  double top = 1e9, bottom = -1e9;
  std::vector<int> level, column;  // the lamps level with those beside the column, and the others
  for (std::string_view name : kBesideTheColumn[static_cast<std::size_t>(ladder)]) {
    const int id = assets::lampId(name);
    const Box g = lampGlass(id);
    top = std::min(top, g.y);
    bottom = std::max(bottom, g.bottom());
    level.push_back(id);
    f.lamps.push_back(id);
  }
  for (int id : columnLamps(assets::ladderLamps(ladder))) {
    const Box g = lampGlass(id);
    (g.y < bottom && g.bottom() > top ? level : column).push_back(id);
    f.lamps.push_back(id);
  }
  // the column box runs the whole height, so a rung that reaches below the beside lamps' rows is
  // held by it
  const Box wide = aroundLamps(level);
  f.boxes = {aroundLamps(column), {wide.x, top - kFrameMargin, wide.w, bottom - top + 2 * kFrameMargin}};
  return f;
}

// The middle ladder's frame also takes in the ground pictures behind its rungs.
LadderFrame middleFrame() {
  LadderFrame f;
  f.lamps = columnLamps(assets::ladderLamps(assets::Ladder::middle));
  const auto& ground = assets::sets()[static_cast<std::size_t>(assets::setId("mitte_bg"))];
  const Size size = symbolSize(std::string(ground.name) + "_" + std::to_string(ground.firstNumber));
  f.boxes = {aroundLamps(f.lamps), {ground.x, ground.shownY, static_cast<double>(size.w), static_cast<double>(size.h)}};
  return f;
}

}  // namespace

Box bounds(std::span<const Box> boxes) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const Box& b : boxes) {
    x0 = std::min(x0, b.x);
    y0 = std::min(y0, b.y);
    x1 = std::max(x1, b.right());
    y1 = std::max(y1, b.bottom());
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Box lampGlass(int lamp) {
  const auto& l = assets::lamps()[static_cast<std::size_t>(lamp)];
  const Size size = symbolSize(l.symbol);
  const Box g = lampGlassInPicture(l.symbol, size.w, size.h);
  return {l.x + g.x, l.homeY + g.y, g.w, g.h};
}

const std::array<LadderFrame, 3>& ladderFrames() {
  static const std::array<LadderFrame, 3> frames = {sideFrame(assets::Ladder::left), sideFrame(assets::Ladder::right),
                                                    middleFrame()};
  return frames;
}

}  // namespace kwiba::art
