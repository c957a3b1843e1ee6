#include "core/scene.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>

#include "assets/clip_lengths.hpp"
#include "assets/placements.hpp"
#include "assets/symbol_sizes.hpp"

namespace kwiba {
namespace {

struct SymbolTable {
  std::deque<std::string> names;
  std::unordered_map<std::string_view, SymbolId> ids;
};

SymbolTable& symbols() {
  static SymbolTable table;
  return table;
}

// What the artwork says of a symbol, looked up once: the reel stops make the same symbols game after game.
struct SymbolFacts {
  bool known = false;
  int clipLength = 0;
  bool hasChildren = false;
};

std::vector<SymbolFacts>& allSymbolFacts() {
  static std::vector<SymbolFacts> facts;
  return facts;
}

// Out of line, so that the look-up of a known symbol is short and inline in the makes: 2-4 instructions
// a tick fewer (0.5-1 %) in the autoplay benchmarks.
[[gnu::noinline]] const SymbolFacts& learnSymbolFacts(SymbolId symbol) {
  std::vector<SymbolFacts>& facts = allSymbolFacts();
  if (symbol >= facts.size()) facts.resize(static_cast<std::size_t>(symbol) + 1);
  SymbolFacts& f = facts[symbol];
  std::string_view name = symbolName(symbol);
  f.clipLength = assets::clipLength(name);
  for (const auto& c : assets::children())
    if (c.parentSymbol == name) f.hasChildren = true;
  f.known = true;
  return f;
}

const SymbolFacts& symbolFacts(SymbolId symbol) {
  const std::vector<SymbolFacts>& facts = allSymbolFacts();
  if (symbol < facts.size() && facts[symbol].known) return facts[symbol];
  return learnSymbolFacts(symbol);
}

}  // namespace

SymbolId internSymbol(std::string_view name) {
  SymbolTable& t = symbols();
  auto it = t.ids.find(name);
  if (it != t.ids.end()) return it->second;
  t.names.emplace_back(name);
  auto id = static_cast<SymbolId>(t.names.size() - 1);
  t.ids.emplace(t.names.back(), id);
  return id;
}

std::string_view symbolName(SymbolId id) {
  const SymbolTable& t = symbols();
  return id < t.names.size() ? std::string_view(t.names[id]) : std::string_view();
}

Scene::Scene(const ClipClasses& clipClasses, ClipMachine machine)
    : clipClasses_(clipClasses), clips_(machine, revision_) {
  lamps_.resize(assets::lamps().size());
  std::array<PicId, 23> none;
  none.fill(kNoPicture);
  sets_.assign(assets::sets().size(), none);
  setShown_.assign(assets::sets().size(), kSetUnknown);
  pictures_.reserve(512);
  order_.reserve(512);
}

PicId Scene::newPicture(SymbolId symbol) {
  // In play the reels recycle their slots: growing the table stays out of that path.
  if (freePictures_.empty()) return growPictures(symbol);
  const PicId id = freePictures_.back();
  freePictures_.pop_back();
  Picture& p = pictures_[static_cast<std::size_t>(id)];
  // The slot was cleared when it was forgotten; only setLamp writes a dropped face, and only its y
  // (resetting only that saves 1-2 instructions a tick, 0.3 %, in the autoplay benchmarks).
  p.y = 0;
  lampFaceMoves_ += p.lampFace;
  p.symbol = symbol;
  p.alive = true;
  return id;
}

PicId Scene::growPictures(SymbolId symbol) {
  const auto id = static_cast<PicId>(pictures_.size());
  Picture& p = pictures_.emplace_back();
  pictureCount_ = pictures_.size();
  p.symbol = symbol;
  p.alive = true;
  return id;
}

PicId Scene::make(std::string_view symbol) { return make(internSymbol(symbol)); }

PicId Scene::make(SymbolId symbol) {
  const SymbolFacts& facts = symbolFacts(symbol);
  PicId id = newPicture(symbol);
  // A plain picture, as the reels make them, has neither.
  if (facts.clipLength > 0 || facts.hasChildren) makeClipAndChildren(id, symbol);
  return id;
}

void Scene::makeClipAndChildren(PicId id, SymbolId symbol) {
  const SymbolFacts& facts = symbolFacts(symbol);
  std::string_view name = symbolName(symbol);
  // Only a symbol that is a clip in the artwork can carry a clip class of the program.
  const ClipClass* cls = facts.clipLength > 0 ? findClipClass(clipClasses_, name) : nullptr;
  int length = cls ? cls->length : facts.clipLength;
  if (length > 0) pictures_[static_cast<std::size_t>(id)].clip = clips_.make(id, cls, length);
  if (facts.hasChildren) makeChildren(id, name);
}

PicId Scene::makeWithParts(SymbolId symbol, SymbolId name, double x, double y) {
  const PicId id = newPicture(symbol);
  makeClipAndChildren(id, symbol);
  place(id, x, y);
  pictures_[static_cast<std::size_t>(id)].name = name;
  return id;
}

inline PicId Scene::makeNamed(SymbolId symbol, SymbolId name, double x, double y) {
  const SymbolFacts& facts = symbolFacts(symbol);
  if (facts.clipLength > 0 || facts.hasChildren) return makeWithParts(symbol, name, x, y);
  const PicId id = newPicture(symbol);
  Picture& p = pictures_[static_cast<std::size_t>(id)];
  // place() on a picture just made: it stands at 0, 0 in no set.
  if (!(p.x == x && p.y == y)) {
    p.x = x;
    p.y = y;
    ++revision_;
  }
  p.name = name;
  return id;
}

PicId Scene::make(SymbolId symbol, SymbolId name, double x, double y) { return makeNamed(symbol, name, x, y); }

void Scene::make(std::span<const Making> pictures, double dy, PicId* made) {
  for (const Making& m : pictures) *made++ = makeNamed(m.symbol, m.name, m.x, m.y + dy);
}

void Scene::makeChildren(PicId parent, std::string_view symbol) {
  PicId last = kNoPicture;
  for (const auto& c : assets::children()) {
    if (c.parentSymbol != symbol) continue;
    PicId kid = make(c.symbol);
    Picture& k = pictures_[static_cast<std::size_t>(kid)];
    k.name = internSymbol(c.name);
    k.x = c.dx;
    k.y = c.dy;
    k.parent = parent;
    if (last == kNoPicture)
      pictures_[static_cast<std::size_t>(parent)].firstChild = kid;
    else
      pictures_[static_cast<std::size_t>(last)].nextSibling = kid;
    last = kid;
  }
}

void Scene::setName(PicId pic, std::string_view name) {
  if (valid(pic)) pictures_[static_cast<std::size_t>(pic)].name = internSymbol(name);
}

void Scene::setName(PicId pic, SymbolId name) {
  if (valid(pic)) pictures_[static_cast<std::size_t>(pic)].name = name;
}

void Scene::add(PicId pic) {
  if (!valid(pic) || pictures_[static_cast<std::size_t>(pic)].inOrder) return;
  order_.insert(order_.begin(), pic);
  pictures_[static_cast<std::size_t>(pic)].inOrder = true;
  ++revision_;
}

void Scene::insertAt(PicId pic, std::size_t index) {
  if (!valid(pic) || pictures_[static_cast<std::size_t>(pic)].inOrder) return;
  index = std::min(index, order_.size());
  order_.insert(order_.end() - static_cast<std::ptrdiff_t>(index), pic);
  pictures_[static_cast<std::size_t>(pic)].inOrder = true;
  ++revision_;
}

void Scene::insertAt(std::span<const PicId> pics, std::size_t index) {
  // One insertion for the whole run when each would have gone in just above the one before.
  std::size_t marked = 0;
  bool oneRun = index <= order_.size();
  for (; oneRun && marked < pics.size(); ++marked) {
    const PicId pic = pics[marked];
    if (!valid(pic) || pictures_[static_cast<std::size_t>(pic)].inOrder) oneRun = false;
    else pictures_[static_cast<std::size_t>(pic)].inOrder = true;
  }
  if (oneRun) {
    order_.insert(order_.end() - static_cast<std::ptrdiff_t>(index), pics.rbegin(), pics.rend());
    revision_ += pics.size();
    return;
  }
  for (std::size_t i = 0; i + 1 < marked; ++i) pictures_[static_cast<std::size_t>(pics[i])].inOrder = false;
  for (PicId pic : pics) insertAt(pic, index++);
}

void Scene::takeOut(PicId pic) {
  if (!valid(pic) || !pictures_[static_cast<std::size_t>(pic)].inOrder) return;
  // The pictures taken out in play (the reels) lie near the bottom: search from there.
  auto it = std::find(order_.rbegin(), order_.rend(), pic);
  order_.erase(std::next(it).base());
  pictures_[static_cast<std::size_t>(pic)].inOrder = false;
  ++revision_;
}

std::size_t Scene::orderIndex(PicId pic) const {
  auto it = std::find(order_.rbegin(), order_.rend(), pic);
  return static_cast<std::size_t>(it - order_.rbegin());
}

inline void Scene::forgetPicture(PicId pic) {
  Picture& p = pictures_[static_cast<std::size_t>(pic)];
  // The reels' pictures have none of these: their drop stays short.
  if (p.firstChild != kNoPicture || p.clip != kNoClip || p.takesPointer) forgetParts(pic);
  if (p.hasText) texts_[static_cast<std::size_t>(pic)].clear();
  lampFaceMoves_ += p.lampFace;
  p.clear();
  freePictures_.push_back(pic);
}

void Scene::forgetParts(PicId pic) {
  Picture& p = pictures_[static_cast<std::size_t>(pic)];
  for (PicId kid = p.firstChild; kid != kNoPicture;) {
    PicId next = pictures_[static_cast<std::size_t>(kid)].nextSibling;
    forgetPicture(kid);
    kid = next;
  }
  if (p.clip != kNoClip) clips_.drop(p.clip);
  if (p.takesPointer) handlers_.erase(pic);
}

void Scene::drop(PicId pic) {
  if (!valid(pic)) return;
  takeOut(pic);
  forgetPicture(pic);
  ++revision_;
}

void Scene::takeOutLeaving(std::size_t leaving) {
  auto isLeaving = [&](PicId pic) { return pictures_[static_cast<std::size_t>(pic)].leaving; };
  auto unmark = [&](PicId pic) {
    Picture& p = pictures_[static_cast<std::size_t>(pic)];
    p.leaving = false;
    p.inOrder = false;
  };
  // They lie near the bottom, as a run when they came in as one: search from there.
  auto bottom = order_.end();
  while (!isLeaving(*(bottom - 1))) --bottom;
  auto top = bottom - 1;
  std::size_t found = 1;
  while (found < leaving && top != order_.begin() && isLeaving(*(top - 1))) {
    --top;
    ++found;
  }
  if (found == leaving) {
    std::for_each(top, bottom, unmark);
    order_.erase(top, bottom);
  } else {
    while (found < leaving)
      if (isLeaving(*--top)) ++found;
    order_.erase(std::remove_if(top, order_.end(),
                                [&](PicId pic) {
                                  if (!isLeaving(pic)) return false;
                                  unmark(pic);
                                  return true;
                                }),
                 order_.end());
  }
  revision_ += leaving;
}

void Scene::drop(std::span<const PicId> pics) {
  // A picture with children leaves them behind in the order if they were in it: that case goes one by one.
  std::size_t leaving = 0;
  bool together = true;
  for (PicId pic : pics) {
    if (!valid(pic)) continue;
    Picture& p = pictures_[static_cast<std::size_t>(pic)];
    if (p.firstChild != kNoPicture) together = false;
    if (p.inOrder && !p.leaving) {
      p.leaving = true;
      ++leaving;
    }
  }
  if (!together) {
    for (PicId pic : pics)
      if (valid(pic)) pictures_[static_cast<std::size_t>(pic)].leaving = false;
    for (PicId pic : pics) drop(pic);
    return;
  }
  if (leaving > 0) takeOutLeaving(leaving);
  for (PicId pic : pics) {
    if (!valid(pic)) continue;
    forgetPicture(pic);
    ++revision_;
  }
}

void Scene::moveX(PicId pic, double x) {
  if (valid(pic)) place(pic, x, pictures_[static_cast<std::size_t>(pic)].y);
}

void Scene::setText(PicId pic, std::string_view text) {
  if (!valid(pic)) return;
  const auto at = static_cast<std::size_t>(pic);
  if (this->text(pic) == text) return;
  if (at >= texts_.size()) texts_.resize(at + 1);
  texts_[at] = text;
  pictures_[at].hasText = true;
  ++revision_;
}

PicId Scene::find(std::string_view name) const {
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    const Picture& p = pictures_[i];
    if (p.alive && p.parent == kNoPicture && p.name != kNoSymbol && symbolName(p.name) == name)
      return static_cast<PicId>(i);
  }
  return kNoPicture;
}

PicId Scene::child(PicId parent, std::string_view name) const {
  if (!valid(parent)) return kNoPicture;
  for (PicId kid = picture(parent).firstChild; kid != kNoPicture; kid = picture(kid).nextSibling)
    if (symbolName(picture(kid).name) == name) return kid;
  return kNoPicture;
}

std::pair<double, double> Scene::stagePosition(PicId pic) const {
  double x = 0, y = 0;
  for (; valid(pic); pic = picture(pic).parent) {
    x += picture(pic).x;
    y += picture(pic).y;
  }
  return {x, y};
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
  if (valid(pic)) pictures_[static_cast<std::size_t>(pic)].set = static_cast<std::int8_t>(set);
  setShown_[static_cast<std::size_t>(set)] = kSetUnknown;
}

void Scene::showSet(int set, int member) {
  const auto& info = assets::sets()[static_cast<std::size_t>(set)];
  // The logo chaser shows a set every tick: when nothing moved since the last show, the pictures stand
  // where this show would put them (6 instructions a tick fewer, 1.5 %, in the autoplay benchmarks).
  int& shown = setShown_[static_cast<std::size_t>(set)];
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
}

PicId Scene::setMember(int set, int member) const {
  return sets_[static_cast<std::size_t>(set)][static_cast<std::size_t>(member)];
}

bool Scene::setMemberShown(int set, int member) const {
  PicId pic = setMember(set, member);
  return valid(pic) && picture(pic).y == assets::sets()[static_cast<std::size_t>(set)].shownY;
}

void Scene::setHandlers(PicId pic, PointerHandlers handlers) {
  if (!valid(pic)) return;
  pictures_[static_cast<std::size_t>(pic)].takesPointer = handlers.any();
  if (handlers.any())
    handlers_[pic] = std::move(handlers);
  else
    handlers_.erase(pic);
}

const PointerHandlers* Scene::handlers(PicId pic) const {
  if (!takesPointer(pic)) return nullptr;
  auto it = handlers_.find(pic);
  return it == handlers_.end() ? nullptr : &it->second;
}

bool Scene::hitRecursive(PicId pic, double px, double py, double x, double y, PicId& found) const {
  const Picture& p = picture(pic);
  double ax = px + p.x, ay = py + p.y;
  // Children lie over their parent; the later child over the earlier.
  std::vector<PicId> kids;
  for (PicId kid = p.firstChild; kid != kNoPicture; kid = picture(kid).nextSibling) kids.push_back(kid);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (hitRecursive(*it, ax, ay, x, y, found)) return true;
  if (!handlers(pic)) return false;
  auto size = assets::symbolSize(symbolName(p.symbol));
  if (!size) return false;
  if (x >= ax && x < ax + size->w && y >= ay && y < ay + size->h) {
    found = pic;
    return true;
  }
  return false;
}

PicId Scene::hitTest(double x, double y) const {
  for (PicId pic : order_) {
    PicId found = kNoPicture;
    if (hitRecursive(pic, 0, 0, x, y, found)) return found;
  }
  return kNoPicture;
}

}  // namespace kwiba
