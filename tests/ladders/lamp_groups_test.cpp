// The ladder lamp groups: which lamps each darkens.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "assets/placements.hpp"
#include "ladders/lamp_groups.hpp"

namespace kwiba {
namespace {

using assets::Ladder;
using ladders::LampGroup;

// Compares lamp groups and ladder records with expected lamps, without running a machine. One test
// takes each group twice, as the id list from lampGroup() and as the set of names built by
// names(). A set drops repeats, so a list with a lamp in it twice has the right length but gives
// too small a set. The other test reads the ladder records directly, because order is lost in a
// set.
std::set<std::string> names(LampGroup g, Ladder l) {
  std::set<std::string> out;
  for (int lamp : ladders::lampGroup(g, l)) out.emplace(assets::lamps()[static_cast<std::size_t>(lamp)].name);
  return out;
}

TEST(LampGroups, SizesAndTheLampsThatMakeTheDifference) {
  struct Case {
    LampGroup group;
    Ladder ladder;
    std::size_t size;
    std::set<std::string> with, without;
  };
  // The sizes follow from the ladders. A side ladder has a zero lamp, 9 rungs, a top, a 30-games
  // and a 100-games lamp, 13 in all, so two make 26; the middle's zero lamp and 5 rungs bring that
  // to 32, with the draw plate left out. A side ladder's own lamps are 13 - 2 = 11, without the
  // 30- and 100-games lamps; the take darkens the 30-games lamp as well, which gives 12.
  const Case cases[] = {
      {LampGroup::ladder_lamps_dark, Ladder::middle, 32, {"r_00_L", "r_00_R", "r_00_m", "r_100m_L", "r_30m_R", "r_4s_m"}, {"tafel_mitte_aussp", "START_links", "bonus_rechts"}},
      {LampGroup::ladder_lamps_dark_but_zero, Ladder::right, 29, {"r_100_R", "r_50_m"}, {"r_00_L", "r_00_R", "r_00_m"}},
      {LampGroup::start_draw_lamps_dark, Ladder::left, 30, {"r_00_L"}, {"r_00_R", "r_00_m"}},
      {LampGroup::start_draw_lamps_dark, Ladder::right, 30, {"r_00_R"}, {"r_00_L", "r_00_m"}},
      {LampGroup::side_ladders_dark, Ladder::middle, 26, {"r_00_L", "r_100_R"}, {"r_00_m", "r_50_m"}},
      {LampGroup::ladder_own_lamps_dark, Ladder::left, 11, {"r_00_L", "r_30", "r_40s", "r_40m"}, {"r_30m", "r_100m_L"}},
      {LampGroup::ladder_own_lamps_dark, Ladder::right, 11, {"r_00_R", "r_50m"}, {"r_30m_R", "r_100_R"}},
      {LampGroup::ladder_own_lamps_dark, Ladder::middle, 7, {"r_00_m", "r_4s_m", "tafel_mitte_aussp"}, {"r_30"}},
      {LampGroup::ladder_take_lamps_dark, Ladder::left, 12, {"r_30m", "r_40m"}, {"r_100m_L"}},
      {LampGroup::ladder_take_lamps_dark, Ladder::right, 12, {"r_30m_R"}, {"r_100_R"}},
      {LampGroup::ladder_take_lamps_dark, Ladder::middle, 7, {"tafel_mitte_aussp"}, {}},
  };
  for (const Case& c : cases) {
    const auto group = names(c.group, c.ladder);
    const int id = static_cast<int>(c.group), side = static_cast<int>(c.ladder);
    EXPECT_EQ(ladders::lampGroup(c.group, c.ladder).size(), c.size) << id << " of " << side;
    EXPECT_EQ(group.size(), c.size) << "a lamp twice in group " << id << " of " << side;
    for (const auto& n : c.with) EXPECT_TRUE(group.count(n)) << n;
    for (const auto& n : c.without) EXPECT_FALSE(group.count(n)) << n;
  }
}

TEST(LampGroups, TheLaddersByUseBottomFirst) {
  const auto& left = assets::ladderLamps(Ladder::left);
  EXPECT_EQ(left.rungCount, 9);
  EXPECT_EQ(left.rungs[0], assets::lampId("r_30"));
  EXPECT_EQ(left.rungs[8], assets::lampId("r_40s"));
  const auto& middle = assets::ladderLamps(Ladder::middle);
  EXPECT_EQ(middle.rungLamps().size(), 5u);
  EXPECT_EQ(middle.rungLamps().back(), assets::lampId("r_4s_m"));
  // The middle ladder has no 30-games lamp; -1 marks the gap.
  EXPECT_EQ(middle.thirty, -1);
}

}  // namespace
}  // namespace kwiba
