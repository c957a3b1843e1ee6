/*
 * Holds the pictures in numbered slots, with their symbols, names, children, clips and texts, and
 * the order in which they lie on the stage. Making a picture takes a free slot and adds the clip
 * and children the artwork gives its symbol; it joins the order only through add or insertAt.
 * Dropping takes it out of the order first and then frees the slot, so an id may later stand for
 * another picture. order_ runs from top to bottom, while the indexes callers use count from the
 * bottom. revision_ rises with every change of order, changed text and drop.
 */
#include "core/picture_table.hpp"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <unordered_map>

#include "assets/clip_lengths.hpp"
#include "assets/placements.hpp"

namespace kwiba {

// What the artwork says of a symbol, looked up once: the reel stops make the same symbols game after game.
struct SymbolFacts {
  bool known = false;
  int clipLength = 0;
  bool hasChildren = false;
};

namespace {

struct SymbolTable {
  // A deque, because ids keys its entries by views into these strings: appending to a deque leaves
  // the older strings where they are, while a growing vector would move them and break the keys.
  std::deque<std::string> names;
  std::unordered_map<std::string_view, SymbolId> ids;
};

SymbolTable& symbols() {
  static SymbolTable table;
  return table;
}

std::vector<SymbolFacts>& allSymbolFacts() {
  static std::vector<SymbolFacts> facts;
  return facts;
}

const SymbolFacts& learnSymbolFacts(SymbolId symbol) {
  std::vector<SymbolFacts>& facts = allSymbolFacts();
  // Ids index the table directly: learning symbol 7 with three entries present grows it to eight,
  // and entries 3 to 6 stay unknown until they are asked for. The growth may move the entries, so
  // a reference to facts holds only until another symbol is learnt.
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
  // The string is stored first and the key then made from the stored copy, since the caller's text
  // may not outlive the call. The id is the position in names.
  t.names.emplace_back(name);
  auto id = static_cast<SymbolId>(t.names.size() - 1);
  t.ids.emplace(t.names.back(), id);
  return id;
}

std::string_view symbolName(SymbolId id) {
  const SymbolTable& t = symbols();
  return id < t.names.size() ? std::string_view(t.names[id]) : std::string_view();
}

PictureTable::PictureTable(const ClipClasses& clipClasses, ClipMachine machine)
    : clipClasses_(clipClasses), clips_(machine, revision_) {
  pictures_.reserve(512);
  order_.reserve(512);
}

PicId PictureTable::newPicture(SymbolId symbol) {
  if (freePictures_.empty()) growPictures();
  const PicId id = freePictures_.back();
  freePictures_.pop_back();
  // Taken only after growPictures, which may move every slot.
  Picture& p = pictures_[static_cast<std::size_t>(id)];
  // A dropped lamp face may have been written since the slot was cleared.
  p.clear();
  watchedMoves_ += p.watched;
  p.symbol = symbol;
  p.alive = true;
  return id;
}

void PictureTable::growPictures() {
  freePictures_.push_back(static_cast<PicId>(pictures_.size()));
  pictures_.emplace_back();
  pictureCount_ = pictures_.size();
}

PicId PictureTable::make(std::string_view symbol) { return make(internSymbol(symbol)); }

PicId PictureTable::make(SymbolId symbol) { return makePicture(symbol); }

inline PicId PictureTable::makePicture(SymbolId symbol) {
  PicId id = newPicture(symbol);
  const SymbolFacts& facts = symbolFacts(symbol);
  // A plain picture, as the reels make them, has neither (17 instructions a tick fewer, 3.9 %).
  if (facts.clipLength > 0 || facts.hasChildren) makeParts(id, facts, symbol);
  return id;
}

void PictureTable::makeParts(PicId id, const SymbolFacts& facts, SymbolId symbol) {
  std::string_view name = symbolName(symbol);
  // Only a symbol that is a clip in the artwork can carry a clip class of the program.
  const ClipClass* cls = facts.clipLength > 0 ? findClipClass(clipClasses_, name) : nullptr;
  // The program's clip class overrules the artwork's length: with 12 in the artwork and 20 in the
  // class, the clip gets 20. A length of 0 makes no clip.
  int length = cls ? cls->length : facts.clipLength;
  if (length > 0) pictures_[static_cast<std::size_t>(id)].clip = clips_.make(id, cls, length);
  // Must stay last: making the children can learn new symbols and so move the table that facts
  // refers to. The name stays valid, as it views the symbol table.
  if (facts.hasChildren) makeChildren(id, name);
}

PicId PictureTable::make(SymbolId symbol, SymbolId name, double x, double y) {
  const PicId id = makePicture(symbol);
  place(id, x, y);
  pictures_[static_cast<std::size_t>(id)].name = name;
  return id;
}

// The caller provides room at made for one id per entry; they are written in the order of the
// entries, and dy shifts each picture down from its listed y.
void PictureTable::make(std::span<const Making> pictures, double dy, PicId* made) {
  for (const Making& m : pictures) *made++ = make(m.symbol, m.name, m.x, m.y + dy);
}

void PictureTable::makeChildren(PicId parent, std::string_view symbol) {
  PicId last = kNoPicture;
  for (const auto& c : assets::children()) {
    if (c.parentSymbol != symbol) continue;
    PicId kid = make(c.symbol);
    // Fetched anew for each child, because make may have grown pictures_; for the same reason
    // parent and last are kept as ids and not as references.
    Picture& k = pictures_[static_cast<std::size_t>(kid)];
    k.name = internSymbol(c.name);
    k.x = c.dx;
    k.y = c.dy;
    k.parent = parent;
    // Appending behind last keeps the siblings in the artwork's order, which child() follows when
    // it looks for a name.
    if (last == kNoPicture)
      pictures_[static_cast<std::size_t>(parent)].firstChild = kid;
    else
      pictures_[static_cast<std::size_t>(last)].nextSibling = kid;
    last = kid;
  }
}

void PictureTable::setName(PicId pic, std::string_view name) {
  if (valid(pic)) pictures_[static_cast<std::size_t>(pic)].name = internSymbol(name);
}

void PictureTable::setName(PicId pic, SymbolId name) {
  if (valid(pic)) pictures_[static_cast<std::size_t>(pic)].name = name;
}

void PictureTable::add(PicId pic) {
  if (!valid(pic) || pictures_[static_cast<std::size_t>(pic)].inOrder) return;
  order_.insert(order_.begin(), pic);
  pictures_[static_cast<std::size_t>(pic)].inOrder = true;
  ++revision_;
}

void PictureTable::insertAt(PicId pic, std::size_t index) {
  if (!valid(pic) || pictures_[static_cast<std::size_t>(pic)].inOrder) return;
  index = std::min(index, order_.size());
  // The index is the number of pictures left beneath the new one: in the order A, B, C, index 1
  // gives A, B, new, C. An index beyond the size puts it on top.
  order_.insert(order_.end() - static_cast<std::ptrdiff_t>(index), pic);
  pictures_[static_cast<std::size_t>(pic)].inOrder = true;
  ++revision_;
}

void PictureTable::insertAt(std::span<const PicId> pics, std::size_t index) {
  // One insertion for the whole run when each would have gone in just above the one before.
  std::size_t marked = 0;
  bool oneRun = index <= order_.size();
  for (; oneRun && marked < pics.size(); ++marked) {
    // Marking while checking also catches a picture listed twice, since its second entry is
    // already marked.
    const PicId pic = pics[marked];
    if (!valid(pic) || pictures_[static_cast<std::size_t>(pic)].inOrder) oneRun = false;
    else pictures_[static_cast<std::size_t>(pic)].inOrder = true;
  }
  if (oneRun) {
    // Reversed, because each later picture lies above the one before: p0, p1, p2 are stored as p2,
    // p1, p0.
    order_.insert(order_.end() - static_cast<std::ptrdiff_t>(index), pics.rbegin(), pics.rend());
    revision_ += pics.size();
    return;
  }
  // Takes back the marks set above, or insertAt would skip these pictures. The entry that stopped
  // the loop was not marked by its own turn, so it is left out: a stop at the third entry gives
  // marked 3 and clears the first two.
  for (std::size_t i = 0; i + 1 < marked; ++i) pictures_[static_cast<std::size_t>(pics[i])].inOrder = false;
  for (PicId pic : pics) insertAt(pic, index++);
}

void PictureTable::takeOut(PicId pic) {
  if (!valid(pic) || !pictures_[static_cast<std::size_t>(pic)].inOrder) return;
  // The pictures taken out in play (the reels) lie near the bottom: search from there.
  auto it = std::find(order_.rbegin(), order_.rend(), pic);
  // The base of a reverse iterator lies one place behind its element, hence the step: for the
  // bottom picture, base() is end() and the next one's base is the picture itself.
  order_.erase(std::next(it).base());
  pictures_[static_cast<std::size_t>(pic)].inOrder = false;
  ++revision_;
}

// The number of pictures beneath this one, so 0 for the bottom one; a picture that is not in the
// order gives the size of the order.
std::size_t PictureTable::orderIndex(PicId pic) const {
  auto it = std::find(order_.rbegin(), order_.rend(), pic);
  return static_cast<std::size_t>(it - order_.rbegin());
}

inline void PictureTable::forgetPicture(PicId pic) {
  Picture& p = pictures_[static_cast<std::size_t>(pic)];
  // The reels' pictures have none of these: their drop stays short (6 instructions a tick fewer, 1.3 %,
  // kept for the limit of 440).
  if (p.firstChild != kNoPicture || p.clip != kNoClip || p.kept) forgetParts(pic);
  // Texts live outside the slot under the same id; left in place, this one would pass to the next
  // picture made there.
  if (p.hasText) texts_[static_cast<std::size_t>(pic)].clear();
  watchedMoves_ += p.watched;
  p.clear();
  freePictures_.push_back(pic);
}

void PictureTable::forgetParts(PicId pic) {
  Picture& p = pictures_[static_cast<std::size_t>(pic)];
  for (PicId kid = p.firstChild; kid != kNoPicture;) {
    // Read before the child is forgotten, as that clears its slot and the link with it.
    PicId next = pictures_[static_cast<std::size_t>(kid)].nextSibling;
    forgetPicture(kid);
    kid = next;
  }
  if (p.clip != kNoClip) clips_.drop(p.clip);
  if (p.kept) forgetKept_(pic);
}

void PictureTable::drop(PicId pic) {
  if (!valid(pic)) return;
  // Needs the slot's inOrder flag, so it comes before forgetPicture clears the slot.
  takeOut(pic);
  forgetPicture(pic);
  ++revision_;
}

// Needs leaving to be at least 1 and exactly the number of marked pictures in the order: the
// searches have no other bound, and a higher count would run past the top.
void PictureTable::takeOutLeaving(std::size_t leaving) {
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
    // The marked ones are scattered: in A, x, B, y, C with x and y leaving, the run ends at y, top
    // climbs on to x, and one pass from there closes the gaps to A, B, C.
    while (found < leaving)
      if (isLeaving(*--top)) ++found;
    order_.erase(std::remove_if(top, order_.end(),
                                [&](PicId pic) {
                                  if (!isLeaving(pic)) return false;
                                  // Clearing the mark here is possible because remove_if tests
                                  // each picture just once.
                                  unmark(pic);
                                  return true;
                                }),
                 order_.end());
  }
  revision_ += leaving;
}

void PictureTable::drop(std::span<const PicId> pics) {
  // A picture with children leaves them behind in the order if they were in it: that case goes one by one.
  std::size_t leaving = 0;
  bool together = true;
  for (PicId pic : pics) {
    if (!valid(pic)) continue;
    Picture& p = pictures_[static_cast<std::size_t>(pic)];
    if (p.firstChild != kNoPicture) together = false;
    // A picture listed twice is counted once, which keeps the count equal to what takeOutLeaving
    // will find.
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
    // Together with takeOutLeaving this adds as much as single drops would: three pictures in the
    // order raise revision_ by 3 and 3.
    ++revision_;
  }
}

void PictureTable::moveX(PicId pic, double x) {
  if (valid(pic)) place(pic, x, pictures_[static_cast<std::size_t>(pic)].y);
}

void PictureTable::setText(PicId pic, std::string_view text) {
  if (!valid(pic)) return;
  const auto at = static_cast<std::size_t>(pic);
  // An unchanged text leaves revision_ as it is.
  if (this->text(pic) == text) return;
  if (at >= texts_.size()) texts_.resize(at + 1);
  texts_[at] = text;
  pictures_[at].hasText = true;
  ++revision_;
}

// Finds top-level pictures only, whether or not they are in the order. Among equal names the
// lowest slot wins, which need not be the oldest picture, since slots are reused.
PicId PictureTable::find(std::string_view name) const {
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    const Picture& p = pictures_[i];
    if (p.alive && p.parent == kNoPicture && p.name != kNoSymbol && symbolName(p.name) == name)
      return static_cast<PicId>(i);
  }
  return kNoPicture;
}

PicId PictureTable::child(PicId parent, std::string_view name) const {
  if (!valid(parent)) return kNoPicture;
  for (PicId kid = picture(parent).firstChild; kid != kNoPicture; kid = picture(kid).nextSibling)
    if (symbolName(picture(kid).name) == name) return kid;
  return kNoPicture;
}

// Adds up the offsets from the picture to its outermost parent: a child at 10, 5 in a window at
// 70, 190 stands at 80, 195. An invalid id gives 0, 0.
std::pair<double, double> PictureTable::stagePosition(PicId pic) const {
  double x = 0, y = 0;
  for (; valid(pic); pic = picture(pic).parent) {
    x += picture(pic).x;
    y += picture(pic).y;
  }
  return {x, y};
}

}  // namespace kwiba
