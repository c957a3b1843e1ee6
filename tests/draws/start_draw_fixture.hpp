#pragma once
// The START draws and the ladder bonuses followed tick by tick on both sides.

#include <array>
#include <string>
#include <vector>

#include "../ladders/ladder_visit.hpp"

namespace kwiba::testing {

// A side's START draw as a player sees it: its steps, its five rungs and where it hands over.
struct StartSide {
  const char* name;
  int entry;
  int skip;  // where a START press seen in the melody jumps
  int chase, result, end;
  int climb, take;
  std::array<int, 5> values;          // lowest first
  std::array<const char*, 5> lamps;   // of those values
  const char* otherZeroLamps;         // the zero lamps the draw does not write
};

inline const StartSide kLeftDraw = {"left", 526, 605, 606, 672, 684, 195, 325,
                                    {2000, 5000, 10000, 20000, 40000},
                                    {"r_2s", "r_5s", "r_10s", "r_20s", "r_40s"}, "r_00_R r_00_m"};
inline const StartSide kRightDraw = {"right", 883, 963, 963, 1029, 1041, 725, 855,
                                     {3000, 6000, 12000, 25000, 50000},
                                     {"r_3s", "r_6s", "r_12s", "r_25s", "r_50s"}, "r_00_L r_00_m"};
inline const std::array<const StartSide*, 2> kStartSides = {&kLeftDraw, &kRightDraw};

class SideDrawTest : public LadderVisit {
 protected:
  // The sound events since the last call, as the console prints them.
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (const auto& e : m.sounds.take()) {
      if (e.sound < 0) {
        out.push_back("stop");
        continue;
      }
      std::string name(assets::soundName(static_cast<assets::Sound>(e.sound)));
      out.push_back(e.times == 3 ? name + " x3" : name);
    }
    return out;
  }
  void setLamps(std::initializer_list<const char*> lamps, bool lit) {
    for (const char* lamp : lamps) a().scene.setLamp(assets::lampId(lamp), lit);
  }
  std::string buttons() {
    return "start " + std::to_string(a().button_start) + " stop " + std::to_string(a().button_stop) + " risk " +
           std::to_string(a().button_risiko) + " share " + std::to_string(a().button_teilen);
  }
  // The percent roll that the next draw makes; the source stays below 1, so 100 comes from its top half
  // percent.
  void queueRoll(int roll) { m.random.queue(roll == 100 ? 0.999 : roll / 100.0); }
};

// The five rungs of a side joined as litLadderLamps() shows them.
inline std::string allFive(const StartSide& s) {
  std::string out;
  for (const char* lamp : s.lamps) out += std::string(out.empty() ? "" : " ") + lamp;
  return out;
}

}  // namespace kwiba::testing
