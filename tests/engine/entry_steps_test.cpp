// The entry steps of the machine's program: every entry carries the action of the phase of that name.

#include <gtest/gtest.h>

#include <set>

#include "engine/entry_steps.hpp"
#include "machine/program.hpp"

namespace kwiba {
namespace {

TEST(EntrySteps, EveryEntryCarriesItsPhase) {
  const Program& p = machineProgram();
  for (const steps::Entry& e : steps::kEntries) {
    if (e.kind == steps::Kind::hold) {
      EXPECT_EQ(p.action(e.step), nullptr) << e.name << " holds";
      EXPECT_TRUE(p.covers(e.step)) << e.name;
      continue;
    }
    EXPECT_NE(p.action(e.step), nullptr) << e.name << " at step " << e.step;
    EXPECT_EQ(p.phase(e.step), e.name) << "step " << e.step;
  }
}

TEST(EntrySteps, NamesAndStepsAreEachGivenOnce) {
  std::set<std::string_view> names;
  std::set<int> stepsSeen;
  for (const steps::Entry& e : steps::kEntries) {
    EXPECT_TRUE(names.insert(e.name).second) << e.name;
    EXPECT_TRUE(stepsSeen.insert(e.step).second) << e.step;
    EXPECT_GE(e.step, 1);
    EXPECT_LE(e.step, kLastStep);
    EXPECT_EQ(steps::findEntry(e.name), &e);
  }
  EXPECT_EQ(steps::findEntry("no_such_phase"), nullptr);
}

}  // namespace
}  // namespace kwiba
