#include "base_game/scene_build.hpp"

#include <string>

#include "assets/placements.hpp"
#include "base_game/reels.hpp"

namespace kwiba {

PicId makeNamed(Automat& a, std::string_view name, std::string_view symbol, double x, double y) {
  PicId p = a.scene.make(symbol);
  a.scene.setName(p, name);
  a.scene.place(p, x, y);
  a.scene.add(p);
  return p;
}

namespace {

void makeLamps(Automat& a, const assets::PlacementLine& line) {
  auto lamps = assets::lamps().subspan(static_cast<std::size_t>(line.firstLamp), static_cast<std::size_t>(line.lampCount));
  auto makeLit = [&](const assets::LampInfo& lamp, int id) {
    PicId lit = makeNamed(a, std::string(lamp.name) + "_on", std::string(lamp.symbol) + "_on", lamp.x,
                          lamp.homeY + kParkOffset);
    a.scene.bindLamp(id, a.scene.lampFace(id, false), lit);
  };
  int id = line.firstLamp;
  for (const auto& lamp : lamps) {
    PicId dark = makeNamed(a, lamp.name, lamp.symbol, lamp.x, lamp.homeY);
    a.scene.bindLamp(id, dark, kNoPicture);
    if (line.kind == assets::LineKind::lamps) makeLit(lamp, id);
    ++id;
  }
  if (line.kind == assets::LineKind::lampsDarkFirst) {
    id = line.firstLamp;
    for (const auto& lamp : lamps) makeLit(lamp, id++);
  }
}

void makeSet(Automat& a, int setId) {
  const auto& set = assets::sets()[static_cast<std::size_t>(setId)];
  for (int i = 0; i < set.count; ++i) {
    std::string name = std::string(set.name) + "_" + std::to_string(set.firstNumber + i);
    double y = !set.madeAtY.empty() ? set.madeAtY[static_cast<std::size_t>(i)]
               : i == set.shownAtBuild ? set.shownY
                                       : set.parkedY;
    a.scene.bindSet(setId, i, makeNamed(a, name, name, set.x, y));
  }
}

}  // namespace

void place_artwork(Automat& a) {
  for (const auto& p : assets::artworkPictures()) makeNamed(a, p.name, p.symbol, p.x, p.y);
}

void build_scene(Automat& a) {
  reels_boot(a);
  for (const auto& line : assets::placementTable()) {
    switch (line.kind) {
      case assets::LineKind::pictures:
        for (const auto& p : line.pictures) makeNamed(a, p.name, p.symbol, p.x, p.y);
        break;
      case assets::LineKind::lamps:
      case assets::LineKind::lampsDarkFirst:
        makeLamps(a, line);
        break;
      case assets::LineKind::set:
        makeSet(a, line.setIndex);
        break;
    }
  }
}

}  // namespace kwiba
