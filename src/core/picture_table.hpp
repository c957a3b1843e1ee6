#pragma once
// The pictures of the machine front: made by library symbol, named, labelled, in one drawing order,
// with the clip pass that plays the clip pictures. The face's wiring (core/scene.hpp) and the pointer
// routing (core/pointer_routing.hpp) stand on it.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/clip_class.hpp"
#include "core/clip_pass.hpp"

namespace kwiba {

using SymbolId = std::uint16_t;
constexpr SymbolId kNoSymbol = 0xFFFF;

// Library symbol names, interned once so that pictures carry a small id.
SymbolId internSymbol(std::string_view name);
std::string_view symbolName(SymbolId id);

// Few pictures carry a label, so their texts are kept by the table beside it: a smaller picture makes
// every walk over the table cheaper.
struct Picture {
  double x = 0, y = 0;        // a child's place is relative to its parent
  SymbolId symbol = kNoSymbol;
  SymbolId name = kNoSymbol;  // the automat field or child name that holds it, if any
  ClipId clip = kNoClip;
  PicId parent = kNoPicture;
  PicId firstChild = kNoPicture;
  PicId nextSibling = kNoPicture;
  bool alive = false;
  bool inOrder = false;
  std::int8_t group = -1;  // the face's group (a picture set) it belongs to: see groupMoved_
  bool kept = false;     // the keeper of the table (the pointer routing) keeps something of it
  bool leaving = false;  // marked while a run of pictures leaves the drawing order
  bool hasText = false;  // the program wrote a label into it
  // The face writes this slot's y in place and keeps in mind whatever moves it (lamp lists). It marks
  // the slot rather than the picture, and so outlives clear().
  bool watched = false;

  // Every field back to its initialiser above, without building a whole picture to copy from.
  void clear() {
    symbol = name = kNoSymbol;
    x = y = 0;
    clip = kNoClip;
    parent = firstChild = nextSibling = kNoPicture;
    alive = inOrder = kept = leaving = hasText = false;
    group = -1;
  }
};

// The drawing order, bottom first as it is drawn. The table keeps it top first: the pictures that play
// makes anew (the reels) lie near the bottom, and an insertion there then moves only the few below.
class DrawingOrder {
 public:
  explicit DrawingOrder(const std::vector<PicId>& topFirst) : topFirst_(&topFirst) {}
  std::size_t size() const { return topFirst_->size(); }
  bool empty() const { return topFirst_->empty(); }
  PicId operator[](std::size_t i) const { return (*topFirst_)[topFirst_->size() - 1 - i]; }
  PicId back() const { return topFirst_->front(); }
  PicId front() const { return topFirst_->back(); }
  auto begin() const { return topFirst_->rbegin(); }
  auto end() const { return topFirst_->rend(); }

 private:
  const std::vector<PicId>* topFirst_;
};

struct SymbolFacts;  // what the artwork says of a symbol

class PictureTable {
 public:
  // Its clips are played by the pass of `machine`; a table of no machine makes and drops them only.
  explicit PictureTable(const ClipClasses& clipClasses, ClipMachine machine = {});

  // generateMCByString: a new picture of the symbol, unplaced and outside the drawing order, with its
  // clip timeline when the symbol is a clip and the children its artwork carries.
  PicId make(std::string_view symbol);
  PicId make(SymbolId symbol);
  // make, place and setName in one: the reels make a row of named pictures at every stop.
  PicId make(SymbolId symbol, SymbolId name, double x, double y);
  struct Making {
    SymbolId symbol, name;
    double x, y;
  };
  // As make(symbol, name, x, y + dy) for each in turn, their ids into `made`.
  void make(std::span<const Making> pictures, double dy, PicId* made);
  void setName(PicId pic, std::string_view name);
  void setName(PicId pic, SymbolId name);

  void add(PicId pic);                    // on top of the drawing order
  void insertAt(PicId pic, std::size_t index);  // at a place counted from 0 at the bottom
  void takeOut(PicId pic);                // out of the drawing order, kept
  void drop(PicId pic);                   // out of the order and gone, with its children and clip
  // As the pictures one after the other: insertAt at index, index + 1, ...; drop in the given order.
  void insertAt(std::span<const PicId> pics, std::size_t index);
  void drop(std::span<const PicId> pics);

  // The lamps, the digits and the settling reels move pictures all the time.
  void place(PicId pic, double x, double y) {
    if (!valid(pic)) return;
    Picture& p = pictures_[static_cast<std::size_t>(pic)];
    if (p.x == x && p.y == y) return;
    p.x = x;
    p.y = y;
    moved(p);
  }
  void moveY(PicId pic, double y) {
    if (!valid(pic)) return;
    Picture& p = pictures_[static_cast<std::size_t>(pic)];
    if (p.y == y && p.x == p.x) return;  // place's test, which a NaN x fails
    p.y = y;
    moved(p);
  }
  void moveX(PicId pic, double x);
  void setText(PicId pic, std::string_view text);
  // The label the program wrote into the picture, empty when none.
  const std::string& text(PicId pic) const {
    static const std::string none;
    const auto at = static_cast<std::size_t>(pic);
    return at < texts_.size() ? texts_[at] : none;
  }

  const Picture& picture(PicId pic) const { return pictures_[static_cast<std::size_t>(pic)]; }
  bool valid(PicId pic) const {
    // A negative id wraps past every slot.
    return static_cast<std::size_t>(pic) < pictureCount_ && pictures_[static_cast<std::size_t>(pic)].alive;
  }
  std::size_t pictureSlots() const { return pictures_.size(); }
  DrawingOrder order() const { return DrawingOrder(order_); }
  std::size_t orderIndex(PicId pic) const;  // order().size() when not in the order

  // Named pictures: table pictures by their field name, children by their name under a parent.
  PicId find(std::string_view name) const;
  PicId child(PicId parent, std::string_view name) const;
  // The place of a picture on the stage, its parents' places added.
  std::pair<double, double> stagePosition(PicId pic) const;

  // The clips of the clip pictures, made and dropped with them.
  ClipPass& clips() { return clips_; }
  const ClipPass& clips() const { return clips_; }

  // The one keeper keeps something by picture (the pointer routing its handlers): `forget` hears of
  // every picture it marked kept as that picture goes.
  void setKeeper(std::function<void(PicId)> forget) { forgetKept_ = std::move(forget); }
  void markKept(PicId pic, bool kept) {
    if (valid(pic)) pictures_[static_cast<std::size_t>(pic)].kept = kept;
  }

  // Grows at every change that can alter what is drawn.
  std::uint64_t revision() const { return revision_ + clips_.revision(); }

 protected:
  // A picture moved by other means than the face's own lamp writes.
  void moved(const Picture& p) {
    watchedMoves_ += p.watched;
    if (p.group >= 0) groupMoved_[static_cast<std::size_t>(p.group)] = 1;
    ++revision_;
  }

  std::vector<Picture> pictures_;
  // Grows whenever the y of a watched slot may have changed, the face's own writes too.
  std::uint64_t watchedMoves_ = 0;
  std::vector<std::uint8_t> groupMoved_;  // by group: set when one of its pictures moved
  std::uint64_t revision_ = 0;

 private:
  PicId newPicture(SymbolId symbol);
  // make(symbol), inline in the make of a named picture, of which the reels make a row at every stop:
  // 4 instructions a tick fewer (0.9 %) in the no-win autoplay benchmark, kept for its limit of 440.
  inline PicId makePicture(SymbolId symbol);
  void growPictures();  // one slot more, free
  void makeParts(PicId pic, const SymbolFacts& facts, SymbolId symbol);  // its clip and children
  void makeChildren(PicId parent, std::string_view symbol);
  // Inline in the drop of a run, as the reels drop one at every spin: 4.6 instructions a tick fewer
  // (1.1 %) in the no-win autoplay benchmark, kept for its limit of 440.
  inline void forgetPicture(PicId pic);
  void forgetParts(PicId pic);  // its children, clip and what the keeper keeps
  void takeOutLeaving(std::size_t leaving);  // the pictures marked leaving, out of the order

  const ClipClasses& clipClasses_;
  // pictures_.size(), kept for valid(), which the size's division by 48 slows by 9 instructions a tick
  // (2.1 %) in the no-win autoplay benchmark.
  std::size_t pictureCount_ = 0;
  std::vector<PicId> freePictures_;
  std::vector<std::string> texts_;  // by picture id, as far as a picture with a label reaches
  std::vector<PicId> order_;  // top first
  ClipPass clips_;
  std::function<void(PicId)> forgetKept_;
};

}  // namespace kwiba
