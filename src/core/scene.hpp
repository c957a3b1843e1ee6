#pragma once
// The face's wiring on the picture table: the lamps and picture sets of the placement table reached
// through handles, the lamp lists that a step writes together, and the pictures of the three reels.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/picture_table.hpp"

namespace kwiba {

// Fixed lists of at most 64 lamps that a step writes together, interned once so that each scene can
// keep them resolved to the lit faces.
using LampListId = std::uint16_t;
// The lamps of `flipped` are written dark where the mask has them lit, and lit where dark: a fixed
// pattern interned with its lit lamps flipped is written by the mask 0.
LampListId internLampList(std::span<const int> lamps, std::uint64_t flipped = 0);

struct ReelPictures {
  std::array<PicId, 6> rows{kNoPicture, kNoPicture, kNoPicture, kNoPicture, kNoPicture, kNoPicture};
  std::array<PicId, 2> lit{kNoPicture, kNoPicture};
  PicId spinning = kNoPicture;
};

class Scene : public PictureTable {
 public:
  // Its clips are played by the pass of `machine`; a scene of no machine makes and drops them only.
  explicit Scene(const ClipClasses& clipClasses, ClipMachine machine = {});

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
    watchedMoves_ += face.watched;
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

 private:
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
    // While watchedMoves_ stands at `moves`, every face stands as the last write of `mask` left it,
    // and a write needs to visit only the lamps whose bit differs. A list that writes one face twice
    // never knows that: its order of writes decides.
    bool oneWriteAFace = false;
    std::uint64_t mask = 0;
    std::uint64_t moves = ~std::uint64_t{0};
  };
  void resolveLamps(LampListId list);
  std::vector<ResolvedLamps> lampLists_;
  std::uint64_t lampBindings_ = 0;  // grows at every bindLamp
  std::vector<std::array<PicId, 23>> sets_;
  // The member each set was last shown with; kSetUnknown when not known (groupMoved_ tells of a member
  // moved by other means).
  static constexpr int kSetUnknown = -2;
  std::vector<int> setShown_;
  std::array<ReelPictures, 3> reels_;
};

}  // namespace kwiba
