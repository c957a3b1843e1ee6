#pragma once
// The machine front as data: pictures made by library symbol, one drawing order, lamps and picture sets
// reached through handles, the clip pass that plays the clip pictures, and the pointer handlers of
// pictures.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/clip_class.hpp"
#include "core/clip_pass.hpp"

namespace kwiba {

class Automat;

using SymbolId = std::uint16_t;
constexpr SymbolId kNoSymbol = 0xFFFF;

// Library symbol names, interned once so that pictures carry a small id.
SymbolId internSymbol(std::string_view name);
std::string_view symbolName(SymbolId id);

// Fixed lists of at most 64 lamps that a step writes together, interned once so that each scene can
// keep them resolved to the lit faces.
using LampListId = std::uint16_t;
// The lamps of `flipped` are written dark where the mask has them lit, and lit where dark: a fixed
// pattern interned with its lit lamps flipped is written by the mask 0, through the all-dark loop.
LampListId internLampList(std::span<const int> lamps, std::uint64_t flipped = 0);

// Few pictures carry a label, so their texts are kept by the scene beside the table: a smaller
// picture makes every walk over the table cheaper.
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
  std::int8_t set = -1;  // the picture set it belongs to
  bool takesPointer = false;  // it has pointer handlers
  bool leaving = false;       // marked while a group of pictures leaves the drawing order
  bool hasText = false;       // the program wrote a label into it
  // A lamp list writes through this slot: a lamp list keeps whatever moves it in mind. It marks the
  // slot rather than the picture, and so outlives clear().
  bool lampFace = false;

  // Every field back to its initialiser above, without building a whole picture to copy from.
  void clear() {
    symbol = name = kNoSymbol;
    x = y = 0;
    clip = kNoClip;
    parent = firstChild = nextSibling = kNoPicture;
    alive = inOrder = takesPointer = leaving = hasText = false;
    set = -1;
  }
};

enum class PointerKind { click, press, release, move };

struct PointerEvent {
  PointerKind kind;
  double x, y;  // stage units
};

// What a picture does with the pointer. Unset handlers leave the event to nobody.
struct PointerHandlers {
  std::function<void(Automat&)> click;
  std::function<void(Automat&, const PointerEvent&)> press, release, move;
  bool any() const { return click || press || release || move; }
};

// The drawing order, bottom first as it is drawn. The scene keeps it top first: the pictures that play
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

struct ReelPictures {
  std::array<PicId, 6> rows{kNoPicture, kNoPicture, kNoPicture, kNoPicture, kNoPicture, kNoPicture};
  std::array<PicId, 2> lit{kNoPicture, kNoPicture};
  PicId spinning = kNoPicture;
};

class Scene {
 public:
  // Its clips are played by the pass of `machine`; a scene of no machine makes and drops them only.
  explicit Scene(const ClipClasses& clipClasses, ClipMachine machine = {});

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
    if (p.set >= 0) setShown_[static_cast<std::size_t>(p.set)] = kSetUnknown;
    lampFaceMoves_ += p.lampFace;
    ++revision_;
  }
  void moveY(PicId pic, double y) {
    if (!valid(pic)) return;
    Picture& p = pictures_[static_cast<std::size_t>(pic)];
    if (p.y == y && p.x == p.x) return;  // place's test, which a NaN x fails
    p.y = y;
    if (p.set >= 0) setShown_[static_cast<std::size_t>(p.set)] = kSetUnknown;
    lampFaceMoves_ += p.lampFace;
    ++revision_;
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

  // Named pictures: scene pictures by their field name, children by their name under a parent.
  PicId find(std::string_view name) const;
  PicId child(PicId parent, std::string_view name) const;
  // The place of a picture on the stage, its parents' places added.
  std::pair<double, double> stagePosition(PicId pic) const;

  // Lamps and picture sets of the placement table (ids from assets::lampId / assets::setId).
  void bindLamp(int lamp, PicId dark, PicId lit);
  // Phases write whole lamp groups at every step: this is the face's hottest write.
  void setLamp(int lamp, bool lit) {
    const LampSlot& slot = lamps_[static_cast<std::size_t>(lamp)];
    if (slot.lit == kNoPicture) return;
    Picture& face = pictures_[static_cast<std::size_t>(slot.lit)];
    const double y = lit ? slot.homeY : slot.parkedY;
    if (face.y == y) return;
    face.y = y;
    lampFaceMoves_ += face.lampFace;
    ++revision_;
  }
  // Lamp i of the list lit when bit i of litMask is set, as setLamp would write them one by one.
  void setLamps(LampListId list, std::uint64_t litMask);
  bool lampLit(int lamp) const;
  PicId lampFace(int lamp, bool lit) const;
  void bindSet(int set, int member, PicId pic);
  void showSet(int set, int member);  // member -1: every picture of the set parked
  PicId setMember(int set, int member) const;
  bool setMemberShown(int set, int member) const;

  ReelPictures& reel(int index) { return reels_[static_cast<std::size_t>(index)]; }
  const ReelPictures& reel(int index) const { return reels_[static_cast<std::size_t>(index)]; }

  // The clips of the clip pictures, made and dropped with them.
  ClipPass& clips() { return clips_; }
  const ClipPass& clips() const { return clips_; }

  void setHandlers(PicId pic, PointerHandlers handlers);
  const PointerHandlers* handlers(PicId pic) const;
  bool takesPointer(PicId pic) const { return valid(pic) && picture(pic).takesPointer; }
  // The topmost picture under the point that takes pointer events.
  PicId hitTest(double x, double y) const;
  // Called once at the next release, wherever it happens (a drag must end even off its pictures).
  void watchRelease(std::function<void(Automat&)> watcher) { releaseWatcher_ = std::move(watcher); }
  std::function<void(Automat&)> takeReleaseWatcher() { return std::exchange(releaseWatcher_, {}); }

  // Grows at every change that can alter what is drawn.
  std::uint64_t revision() const { return revision_ + clips_.revision(); }

 private:
  PicId newPicture(SymbolId symbol);
  // The reels make plain pictures in recycled slots: growing the table and making the parts of a picture
  // stay out of line (with forgetParts, 1 instruction a tick fewer, 0.2 %).
  [[gnu::noinline]] PicId growPictures(SymbolId symbol);
  [[gnu::noinline]] PicId makeWithParts(SymbolId symbol, SymbolId name, double x, double y);
  inline PicId makeNamed(SymbolId symbol, SymbolId name, double x, double y);
  void makeClipAndChildren(PicId pic, SymbolId symbol);
  void makeChildren(PicId parent, std::string_view symbol);
  // A run of reel pictures is forgotten at every spin: the plain case stays inline.
  inline void forgetPicture(PicId pic);
  [[gnu::noinline]] void forgetParts(PicId pic);  // its children, clip and pointer handlers
  void takeOutLeaving(std::size_t leaving);  // the pictures marked leaving, out of the order
  bool hitRecursive(PicId pic, double px, double py, double x, double y, PicId& found) const;

  const ClipClasses& clipClasses_;
  std::vector<Picture> pictures_;
  // pictures_.size(), kept for valid(), which the size's division by 48 slowed by 4 instructions a tick (1 %).
  std::size_t pictureCount_ = 0;
  std::vector<PicId> freePictures_;
  std::vector<std::string> texts_;  // by picture id, as far as a picture with a label reaches
  std::vector<PicId> order_;  // top first
  ClipPass clips_;
  std::unordered_map<PicId, PointerHandlers> handlers_;
  std::function<void(Automat&)> releaseWatcher_;

  struct LampSlot {
    PicId dark = kNoPicture, lit = kNoPicture;
    double homeY = 0, parkedY = 0;  // of the lit face, from the placement table
  };
  std::vector<LampSlot> lamps_;
  struct LampWrite {
    double* faceY;     // into pictures_, as it was when resolved
    std::uint32_t bit;  // of the lamp in the list
    double y[2];        // parked, home
  };
  struct ResolvedLamps {
    std::uint64_t bindings = ~std::uint64_t{0};  // the lamp bindings they were resolved against
    const Picture* pictures = nullptr;
    std::vector<LampWrite> writes;
    std::uint64_t boundBits = 0;  // the bits of the lamps with a write
    std::array<std::uint8_t, 64> writeOf{};  // by bit of a bound lamp: its place in writes
    // While lampFaceMoves_ stands at `moves`, every face stands as the last write of `mask` left it,
    // and a write needs to visit only the lamps whose bit differs. A list that writes one face twice
    // never knows that: its order of writes decides.
    bool oneWriteAFace = false;
    std::uint64_t mask = 0;
    std::uint64_t moves = ~std::uint64_t{0};
  };
  void resolveLamps(LampListId list);
  std::vector<ResolvedLamps> lampLists_;
  std::uint64_t lampBindings_ = 0;  // grows at every bindLamp
  // Grows whenever the y of a slot that a lamp list writes may have changed, the lists' own writes too.
  std::uint64_t lampFaceMoves_ = 0;
  std::vector<std::array<PicId, 23>> sets_;
  // The member each set was last shown with; kSetUnknown once a member was moved by other means.
  static constexpr int kSetUnknown = -2;
  std::vector<int> setShown_;
  std::array<ReelPictures, 3> reels_;
  std::uint64_t revision_ = 0;
};

}  // namespace kwiba
