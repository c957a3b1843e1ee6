#include "core/scene.hpp"

#include "assets/placements.hpp"

namespace kwiba {

Scene::Scene(const ClipClasses& clipClasses, ClipMachine machine) : PictureTable(clipClasses, machine) {
  lamps_.resize(assets::lamps().size());
  std::array<PicId, 23> none;
  none.fill(kNoPicture);
  sets_.assign(assets::sets().size(), none);
  setShown_.assign(assets::sets().size(), kSetUnknown);
  groupMoved_.assign(assets::sets().size(), 0);
}

void Scene::bindLamp(int lamp, PicId dark, PicId lit) {
  const auto& info = assets::lamps()[static_cast<std::size_t>(lamp)];
  lamps_[static_cast<std::size_t>(lamp)] = {dark, lit, info.homeY, info.parkedY};
  ++lampBindings_;
}

bool Scene::lampLit(int lamp) const {
  PicId face = lamps_[static_cast<std::size_t>(lamp)].lit;
  return valid(face) && picture(face).y == assets::lamps()[static_cast<std::size_t>(lamp)].homeY;
}

PicId Scene::lampFace(int lamp, bool lit) const {
  const LampSlot& s = lamps_[static_cast<std::size_t>(lamp)];
  return lit ? s.lit : s.dark;
}

void Scene::bindSet(int set, int member, PicId pic) {
  sets_[static_cast<std::size_t>(set)][static_cast<std::size_t>(member)] = pic;
  if (valid(pic)) pictures_[static_cast<std::size_t>(pic)].group = static_cast<std::int8_t>(set);
  setShown_[static_cast<std::size_t>(set)] = kSetUnknown;
}

void Scene::showSet(int set, int member) {
  const auto& info = assets::sets()[static_cast<std::size_t>(set)];
  // The logo chaser shows a set every tick: while no member moved by other means, the pictures stand
  // where the last show put them, and a show moves at most two (14 instructions a tick fewer, 3.4 %, in
  // the no-win autoplay benchmark).
  int& shown = setShown_[static_cast<std::size_t>(set)];
  std::uint8_t& moved = groupMoved_[static_cast<std::size_t>(set)];
  if (moved) shown = kSetUnknown;
  if (shown == member) return;
  const auto& pics = sets_[static_cast<std::size_t>(set)];
  auto inSet = [&](int i) { return i >= 0 && i < info.count; };
  if (shown != kSetUnknown) {
    // The others stand parked already: the old picture goes, the new one comes.
    if (inSet(shown)) moveY(pics[static_cast<std::size_t>(shown)], info.parkedY);
    if (inSet(member)) moveY(pics[static_cast<std::size_t>(member)], info.shownY);
  } else {
    for (int i = 0; i < info.count; ++i) moveY(pics[static_cast<std::size_t>(i)], i == member ? info.shownY : info.parkedY);
  }
  shown = inSet(member) ? member : -1;
  moved = 0;
}

PicId Scene::setMember(int set, int member) const {
  return sets_[static_cast<std::size_t>(set)][static_cast<std::size_t>(member)];
}

bool Scene::setMemberShown(int set, int member) const {
  PicId pic = setMember(set, member);
  return valid(pic) && picture(pic).y == assets::sets()[static_cast<std::size_t>(set)].shownY;
}

}  // namespace kwiba
