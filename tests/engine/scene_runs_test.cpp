// A run of pictures inserted or dropped at once leaves the scene as the same pictures one at a time do:
// the same drawing order, the same pictures alive and the same ids for the pictures made next.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.hpp"
#include "machine/program.hpp"

namespace kwiba {
namespace {

// Ten pictures in the order, a picture with a child in it too, two made but kept out, then the child.
struct Face {
  Scene scene{machineProgram().clipClasses()};
  std::vector<PicId> pics;
  Face() {
    for (int i = 0; i < 10; ++i) {
      pics.push_back(scene.make("w_30"));
      scene.add(pics.back());
    }
    pics.push_back(scene.make("_button_aut"));  // carries a child, which is in the order too
    scene.add(pics.back());
    scene.add(scene.picture(pics.back()).firstChild);
    pics.push_back(scene.make("w_40"));
    pics.push_back(scene.make("w_50"));
    pics.push_back(scene.picture(pics[10]).firstChild);
  }
  // Picture k of the list, or an id no picture has for k < 0.
  std::vector<PicId> resolve(const std::vector<int>& ks) const {
    std::vector<PicId> out;
    for (int k : ks) out.push_back(k < 0 ? 9999 : pics[static_cast<std::size_t>(k)]);
    return out;
  }
};

std::vector<PicId> orderOf(const Scene& s) { return {s.order().begin(), s.order().end()}; }

void expectSame(Face& together, Face& alone, const std::string& what) {
  EXPECT_EQ(orderOf(together.scene), orderOf(alone.scene)) << what;
  ASSERT_EQ(together.scene.pictureSlots(), alone.scene.pictureSlots()) << what;
  for (std::size_t i = 0; i < together.scene.pictureSlots(); ++i)
    EXPECT_EQ(together.scene.valid(static_cast<PicId>(i)), alone.scene.valid(static_cast<PicId>(i))) << what << " #" << i;
  for (int n = 0; n < 4; ++n) EXPECT_EQ(together.scene.make("w_70"), alone.scene.make("w_70")) << what;
  EXPECT_EQ(orderOf(together.scene), orderOf(alone.scene)) << what;
}

TEST(SceneRuns, ADroppedRunLeavesTheSceneAsItsPicturesDroppedOneByOne) {
  const struct {
    const char* what;
    std::vector<int> pics;
  } cases[] = {
      {"a run from the bottom", {0, 1, 2, 3}},
      {"a run in the middle, top first", {6, 5, 4}},
      {"scattered, top first", {9, 4, 6, 1}},
      {"one twice and an unknown id", {3, 3, -1, 7}},
      {"some out of the order", {11, 2, 12}},
      {"none in the order", {11, 12}},
      {"with the picture that has children", {5, 10, 6}},
      {"the picture with children, then its child", {10, 13}},
      {"nothing", {}},
  };
  for (const auto& c : cases) {
    Face together, alone;
    together.scene.drop(together.resolve(c.pics));
    for (PicId pic : alone.resolve(c.pics)) alone.scene.drop(pic);
    expectSame(together, alone, c.what);
  }
}

TEST(SceneRuns, AnInsertedRunLeavesTheSceneAsItsPicturesInsertedOneAboveTheOther) {
  const struct {
    const char* what;
    std::vector<int> pics;
    std::size_t index;
  } cases[] = {
      {"two at the bottom", {11, 12}, 0},
      {"two in the middle", {12, 11}, 4},
      {"two on top", {11, 12}, 11},
      {"past the top", {11, 12}, 30},
      {"one twice", {11, 11, 12}, 3},
      {"one already in the order", {11, 2, 12}, 3},
      {"an unknown id", {11, -1, 12}, 3},
  };
  for (const auto& c : cases) {
    Face together, alone;
    together.scene.insertAt(together.resolve(c.pics), c.index);
    std::size_t at = c.index;
    for (PicId pic : alone.resolve(c.pics)) alone.scene.insertAt(pic, at++);
    expectSame(together, alone, c.what);
  }
}

TEST(SceneRuns, AMadePlacedAndNamedPictureIsTheOneMadeThenPlacedThenNamed) {
  Scene together(machineProgram().clipClasses()), alone(machineProgram().clipClasses());
  const SymbolId symbol = internSymbol("w_30"), name = internSymbol("w_pos_1");
  const PicId a = together.make(symbol, name, 191, 237);
  const PicId b = alone.make(symbol);
  alone.place(b, 191, 237);
  alone.setName(b, name);
  ASSERT_EQ(a, b);
  EXPECT_EQ(together.picture(a).x, alone.picture(b).x);
  EXPECT_EQ(together.picture(a).y, alone.picture(b).y);
  EXPECT_EQ(together.picture(a).name, alone.picture(b).name);
  EXPECT_EQ(together.find("w_pos_1"), a);
  EXPECT_EQ(together.revision(), alone.revision());
}

TEST(SceneRuns, APictureMadeWhereADroppedLampFaceWasStartsFresh) {
  Scene scene(machineProgram().clipClasses());
  const PicId dark = scene.make("w_30"), lit = scene.make("w_40");
  scene.bindLamp(0, dark, lit);
  scene.setLamp(0, true);
  scene.drop(lit);
  scene.setLamp(0, false);  // the lamp still writes the face it was bound to
  const PicId made = scene.make("w_50");
  ASSERT_EQ(made, lit);
  EXPECT_EQ(scene.picture(made).y, 0);
}

}  // namespace
}  // namespace kwiba
