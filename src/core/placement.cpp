/*
 * Turns the artwork's placement data into pictures on a scene. Each picture goes through
 * makeNamed, which adds it on top, so the order of the data is the drawing order from the bottom
 * up. Pictures of lamps and sets are also bound to the scene by lamp id or set index as they are
 * made.
 */
#include "core/placement.hpp"

#include <string>

#include "assets/placements.hpp"

namespace kwiba {

PicId makeNamed(Scene& scene, std::string_view name, std::string_view symbol, double x, double y) {
  PicId p = scene.make(symbol);
  scene.setName(p, name);
  scene.place(p, x, y);
  scene.add(p);
  return p;
}

namespace {

// Both lamp kinds make the same pictures and differ in their drawing order. For lamps 10 and 11,
// `lamps` gives dark 10, lit 10, dark 11, lit 11, while `lampsDarkFirst` gives dark 10, dark 11,
// lit 10, lit 11.
void makeLamps(Scene& scene, const assets::PlacementLine& line) {
  auto lamps = assets::lamps().subspan(static_cast<std::size_t>(line.firstLamp), static_cast<std::size_t>(line.lampCount));
  auto makeLit = [&](const assets::LampInfo& lamp, int id) {
    PicId lit = makeNamed(scene, std::string(lamp.name) + "_on", std::string(lamp.symbol) + "_on", lamp.x,
                          lamp.homeY + kParkOffset);
    // Needs the dark picture bound first: bindLamp takes both faces, and the first one is read
    // back through lampFace.
    scene.bindLamp(id, scene.lampFace(id, false), lit);
  };
  int id = line.firstLamp;
  for (const auto& lamp : lamps) {
    PicId dark = makeNamed(scene, lamp.name, lamp.symbol, lamp.x, lamp.homeY);
    scene.bindLamp(id, dark, kNoPicture);
    if (line.kind == assets::LineKind::lamps) makeLit(lamp, id);
    ++id;
  }
  if (line.kind == assets::LineKind::lampsDarkFirst) {
    id = line.firstLamp;
    for (const auto& lamp : lamps) makeLit(lamp, id++);
  }
}

void makeSet(Scene& scene, int setId) {
  const auto& set = assets::sets()[static_cast<std::size_t>(setId)];
  for (int i = 0; i < set.count; ++i) {
    std::string name = std::string(set.name) + "_" + std::to_string(set.firstNumber + i);
    // A set with madeAtY gives a y for each picture, so that list needs at least `count` entries.
    // Otherwise one picture is shown and the rest are parked: with count 3 and shownAtBuild 1,
    // pictures 0 and 2 start at parkedY.
    double y = !set.madeAtY.empty() ? set.madeAtY[static_cast<std::size_t>(i)]
               : i == set.shownAtBuild ? set.shownY
                                       : set.parkedY;
    scene.bindSet(setId, i, makeNamed(scene, name, name, set.x, y));
  }
}

}  // namespace

void place_artwork(Scene& scene) {
  for (const auto& p : assets::artworkPictures()) makeNamed(scene, p.name, p.symbol, p.x, p.y);
}

void place_table(Scene& scene) {
  for (const auto& line : assets::placementTable()) {
    switch (line.kind) {
      case assets::LineKind::pictures:
        for (const auto& p : line.pictures) makeNamed(scene, p.name, p.symbol, p.x, p.y);
        break;
      case assets::LineKind::lamps:
      case assets::LineKind::lampsDarkFirst:
        makeLamps(scene, line);
        break;
      case assets::LineKind::set:
        makeSet(scene, line.setIndex);
        break;
    }
  }
}

}  // namespace kwiba
