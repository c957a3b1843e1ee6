// Lamp lists: a step that writes a whole group of lamps goes over the lit faces it resolved once,
// rather than through the lamp table lamp by lamp.

#include <algorithm>
#include <cassert>
#include <vector>

#include "core/scene.hpp"

namespace kwiba {
namespace {

std::vector<std::vector<int>>& lampLists() {
  static std::vector<std::vector<int>> lists;
  return lists;
}

}  // namespace

LampListId internLampList(std::span<const int> lamps) {
  assert(lamps.size() <= 64);
  auto& lists = lampLists();
  for (std::size_t i = 0; i < lists.size(); ++i)
    if (std::equal(lists[i].begin(), lists[i].end(), lamps.begin(), lamps.end())) return static_cast<LampListId>(i);
  lists.emplace_back(lamps.begin(), lamps.end());
  return static_cast<LampListId>(lists.size() - 1);
}

void Scene::resolveLamps(LampListId list) {
  if (list >= lampLists_.size()) lampLists_.resize(static_cast<std::size_t>(list) + 1);
  ResolvedLamps& r = lampLists_[list];
  r.writes.clear();
  const std::vector<int>& lamps = lampLists()[list];
  for (std::size_t i = 0; i < lamps.size(); ++i) {
    const LampSlot& slot = lamps_[static_cast<std::size_t>(lamps[i])];
    // An unbound lamp is passed over, as setLamp passes it over.
    if (slot.lit != kNoPicture)
      r.writes.push_back({&pictures_[static_cast<std::size_t>(slot.lit)].y, static_cast<std::uint32_t>(i), {slot.parkedY, slot.homeY}});
  }
  r.bindings = lampBindings_;
  r.pictures = pictures_.data();
}

void Scene::setLamps(LampListId list, std::uint64_t litMask) {
  // A bound face keeps its slot, but a grown picture table moves every face.
  if (list >= lampLists_.size() || lampLists_[list].bindings != lampBindings_ ||
      lampLists_[list].pictures != pictures_.data())
    resolveLamps(list);
  std::uint64_t changed = 0;
  auto write = [&](auto yOf) {
    for (const LampWrite& w : lampLists_[list].writes) {
      const double y = yOf(w);
      if (*w.faceY != y) {
        *w.faceY = y;
        ++changed;
      }
    }
  };
  // Most lists are written all dark: that loop reads no bits.
  if (litMask == 0) write([](const LampWrite& w) { return w.y[0]; });
  else write([litMask](const LampWrite& w) { return w.y[(litMask >> w.bit) & 1]; });
  revision_ += changed;
}

}  // namespace kwiba
