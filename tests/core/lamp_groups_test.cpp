// The ladder lamp groups: which lamps each darkens.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "assets/placements.hpp"
#include "ladders/lamp_groups.hpp"

namespace kwiba {
namespace {

using ladders::LampGroup;

// A group holds lamp numbers that index the lamp table; this turns them into names. The set
// swallows repeats, so a group that lists one lamp twice gives fewer names than it has entries.
std::set<std::string> names(LampGroup g) {
  std::set<std::string> out;
  for (int lamp : ladders::lampGroup(g)) out.emplace(assets::lamps()[static_cast<std::size_t>(lamp)].name);
  return out;
}

TEST(LampGroups, SizesAndTheLampsThatMakeTheDifference) {
  struct Case {
    LampGroup group;
    std::size_t size;
    // Only samples of names, not the full membership; the size has to catch the rest.
    std::set<std::string> with, without;
  };
  // The sizes follow from the zero lamps: all ladder lamps are 32, without r_00_L, r_00_R and
  // r_00_m they are 29, and each start draw group keeps one of the three, which gives 30.
  const Case cases[] = {
      {LampGroup::ladder_lamps_dark, 32, {"r_00_L", "r_00_R", "r_00_m", "r_100m_L", "r_30m_R", "r_4s_m"}, {"tafel_mitte_aussp", "START_links", "bonus_rechts"}},
      {LampGroup::ladder_lamps_dark_but_zero, 29, {"r_100_R", "r_50_m"}, {"r_00_L", "r_00_R", "r_00_m"}},
      {LampGroup::start_draw_lamps_dark_left, 30, {"r_00_L"}, {"r_00_R", "r_00_m"}},
      {LampGroup::start_draw_lamps_dark_right, 30, {"r_00_R"}, {"r_00_L", "r_00_m"}},
      {LampGroup::side_ladders_dark, 26, {"r_00_L", "r_100_R"}, {"r_00_m", "r_50_m"}},
      {LampGroup::ladder_own_lamps_dark_left, 11, {"r_00_L", "r_30", "r_40s", "r_40m"}, {"r_30m", "r_100m_L"}},
      {LampGroup::ladder_own_lamps_dark_right, 11, {"r_00_R", "r_50m"}, {"r_30m_R", "r_100_R"}},
      {LampGroup::ladder_own_lamps_dark_middle, 7, {"r_00_m", "r_4s_m", "tafel_mitte_aussp"}, {"r_30"}},
      {LampGroup::ladder_take_lamps_dark_left, 12, {"r_30m", "r_40m"}, {"r_100m_L"}},
      {LampGroup::ladder_take_lamps_dark_right, 12, {"r_30m_R"}, {"r_100_R"}},
      {LampGroup::ladder_take_lamps_dark_middle, 7, {"tafel_mitte_aussp"}, {}},
  };
  for (const Case& c : cases) {
    const auto group = names(c.group);
    EXPECT_EQ(ladders::lampGroup(c.group).size(), c.size) << static_cast<int>(c.group);
    // Checked apart from the raw size above, because a repeated lamp could make up for a lost one
    // there.
    EXPECT_EQ(group.size(), c.size) << "a lamp twice in group " << static_cast<int>(c.group);
    for (const auto& n : c.with) EXPECT_TRUE(group.count(n)) << n;
    for (const auto& n : c.without) EXPECT_FALSE(group.count(n)) << n;
  }
}

// Rung 0 is the lowest, so on the left ladder with its 9 rungs index 8 is the top.
TEST(LampGroups, TheLaddersByUseBottomFirst) {
  const auto& left = ladders::ladderLamps(ladders::Ladder::left);
  EXPECT_EQ(left.rungCount, 9);
  EXPECT_EQ(left.rungs[0], assets::lampId("r_30"));
  EXPECT_EQ(left.rungs[8], assets::lampId("r_40s"));
  const auto& middle = ladders::ladderLamps(ladders::Ladder::middle);
  EXPECT_EQ(middle.rungLamps().size(), 5u);
  EXPECT_EQ(middle.rungLamps().back(), assets::lampId("r_4s_m"));
  // The middle ladder has no such lamp; -1 can't be an index into the lamp table.
  EXPECT_EQ(middle.thirty, -1);
}

}  // namespace
}  // namespace kwiba
