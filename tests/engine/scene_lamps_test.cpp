// A lamp list written at once leaves the faces and the revision as its lamps written one by one do,
// also once a lamp was bound anew or the picture table grew since the list was last written, and once
// something else moved one of its faces.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "assets/placements.hpp"
#include "engine/scene.hpp"
#include "machine/program.hpp"

namespace kwiba {
namespace {

// Lamps 0-5 bound to faces of their own, lamp 6 left unbound, lamp 7 sharing lamp 1's lit face.
struct Lamps {
  Scene scene{machineProgram().clipClasses()};
  Lamps() {
    for (int lamp = 0; lamp < 6; ++lamp) bind(lamp);
    scene.bindLamp(7, scene.make("w_40"), scene.lampFace(1, true));
  }
  void bind(int lamp) { scene.bindLamp(lamp, scene.make("w_30"), scene.make("w_30")); }
};

// Unbound lamp 6 in the middle, lamp 3 twice (the later write holds), and faces shared by lamps 1 and 7.
const std::vector<int> kList = {0, 1, 6, 3, 7, 2, 3, 4, 5};

void writeOneByOne(Scene& s, std::uint64_t mask, const std::vector<int>& list = kList) {
  for (std::size_t i = 0; i < list.size(); ++i) s.setLamp(list[i], (mask >> i) & 1);
}

void expectSame(const Lamps& together, const Lamps& alone, const std::string& what) {
  EXPECT_EQ(together.scene.revision(), alone.scene.revision()) << what;
  for (int lamp = 0; lamp < 8; ++lamp) EXPECT_EQ(together.scene.lampLit(lamp), alone.scene.lampLit(lamp)) << what << " lamp " << lamp;
  ASSERT_EQ(together.scene.pictureSlots(), alone.scene.pictureSlots()) << what;
  for (std::size_t i = 0; i < together.scene.pictureSlots(); ++i)
    EXPECT_EQ(together.scene.picture(static_cast<PicId>(i)).y, alone.scene.picture(static_cast<PicId>(i)).y) << what << " #" << i;
}

TEST(SceneLamps, AListWrittenAtOnceLeavesTheFacesAsItsLampsWrittenOneByOne) {
  const LampListId list = internLampList(kList);
  const struct {
    const char* what;
    std::vector<std::uint64_t> masks;
    bool rebind, grow;  // between the first write and the others
  } cases[] = {
      {"all lit, then all dark", {0x1FF, 0}, false, false},
      {"the same mask twice", {0x0A5, 0x0A5}, false, false},
      {"a shared face lit by one lamp and dark by the other", {0x002, 0x010, 0x012}, false, false},
      {"lamp 2 bound anew", {0x1FF, 0x0F0, 0x00F}, true, false},
      {"the picture table grown", {0x155, 0x0AA}, false, true},
      {"both", {0x1FF, 0x100, 0x0FF}, true, true},
  };
  for (const auto& c : cases) {
    Lamps together, alone;
    for (std::size_t k = 0; k < c.masks.size(); ++k) {
      if (k == 1 && c.rebind) {
        together.bind(2);
        alone.bind(2);
      }
      if (k == 1 && c.grow)
        for (int n = 0; n < 600; ++n) {
          together.scene.make("w_50");
          alone.scene.make("w_50");
        }
      together.scene.setLamps(list, c.masks[k]);
      writeOneByOne(alone.scene, c.masks[k]);
      expectSame(together, alone, c.what);
    }
  }
}

// A fixed pattern interned with its lit lamps flipped is written by the mask 0, and a mask flips it back.
TEST(SceneLamps, AFlippedListWritesEachMaskAsTheUnflippedListWritesItFlipped) {
  const std::uint64_t flipped = 0x0B6;
  const LampListId list = internLampList(kList, flipped);
  EXPECT_NE(list, internLampList(kList));
  Lamps together, alone;
  for (std::uint64_t mask : {0x000u, 0x000u, 0x1FFu, 0x0A5u, 0x000u}) {
    together.scene.setLamps(list, mask);
    writeOneByOne(alone.scene, mask ^ flipped);
    expectSame(together, alone, "mask " + std::to_string(mask));
  }
}

// A face each and unbound lamp 6: a write after the first one visits only the lamps whose bit changed,
// unless a face may have moved since.
TEST(SceneLamps, AFaceMovedByAnotherWriterIsWrittenBackByTheNextListWrite) {
  const std::vector<int> distinct = {0, 6, 2, 4, 5};
  const std::vector<int> sharing = {4, 1};
  const LampListId list = internLampList(distinct);
  const LampListId other = internLampList(sharing);
  const struct {
    const char* what;
    void (*meddle)(Scene&);
  } cases[] = {
      {"nothing", [](Scene&) {}},
      {"setLamp", [](Scene& s) { s.setLamp(2, true); }},
      {"place", [](Scene& s) { s.place(s.lampFace(4, true), 0, 77); }},
      {"moveY", [](Scene& s) { s.moveY(s.lampFace(0, true), 55); }},
      {"another list", [](Scene& s) { s.setLamps(internLampList(std::vector<int>{4, 1}), 0x3); }},
      {"a face dropped", [](Scene& s) { s.drop(s.lampFace(2, true)); }},
      {"a face dropped and its slot made anew", [](Scene& s) {
         s.drop(s.lampFace(5, true));
         s.make("w_50");
       }},
  };
  for (const auto& c : cases) {
    Lamps together, alone;
    together.scene.setLamps(other, 0);
    writeOneByOne(alone.scene, 0, sharing);
    for (std::uint64_t mask : {0x1Du, 0x04u, 0x04u, 0x11u}) {
      together.scene.setLamps(list, mask);
      writeOneByOne(alone.scene, mask, distinct);
      expectSame(together, alone, c.what);
      c.meddle(together.scene);
      c.meddle(alone.scene);
    }
  }
}

}  // namespace
}  // namespace kwiba
