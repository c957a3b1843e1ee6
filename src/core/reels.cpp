/*
 * Keeps the three reels' positions in the state and their pictures on the scene. A spin shows the
 * spinning picture and drops the symbols; a stop parks it, sets the position and builds fresh
 * symbols, which reel_symbols_offset then moves. Each reel has row pictures and lit copies of its
 * win rows, both read from the strip at the reel's position. The scene's ReelPictures hold their
 * ids between these calls, so symbols must be built before they are moved and dropped before they
 * are built again.
 */
#include "core/reels.hpp"

#include <array>
#include <cmath>
#include <string>

#include "assets/placements.hpp"

namespace kwiba {
namespace {

const assets::ReelInfo& info(Reel reel) { return assets::reel(static_cast<int>(reel)); }

// Picture numbers of the rows: left w_pos_1.., middle w_pos_13.., right w_pos_7...
int firstRowNumber(Reel reel) {
  // The numbers run on without overlap: left from 1, right from 7, middle from 13.
  switch (reel) {
    case Reel::left: return 1;
    case Reel::middle: return 13;
    case Reel::right: return 7;
  }
  return 1;
}

// The position field and the row index fields of rows 2, 3, ...; the middle reel has five rows.
std::array<int*, 6> rowFields(State& s, Reel reel) {
  // Field k holds the strip index of row k + 1. The middle reel's last field is null and must be
  // skipped.
  switch (reel) {
    case Reel::left: return {&s.pos_1, &s.zufall_1a, &s.zufall_1b, &s.zufall_1c, &s.zufall_1d, &s.zufall_1e};
    case Reel::middle: return {&s.pos_2, &s.zufall_2a, &s.zufall_2b, &s.zufall_2c, &s.zufall_2d, nullptr};
    case Reel::right: return {&s.pos_3, &s.zufall_3a, &s.zufall_3b, &s.zufall_3c, &s.zufall_3d, &s.zufall_3e};
  }
  return {};
}

// The first index is the reel. The second is the strip index for row and lit, the row from 0 for
// rowName, and the win row slot for litName.
struct ReelSymbols {
  SymbolId row[3][24];
  SymbolId lit[3][24];
  SymbolId rowName[3][6];
  SymbolId litName[3][2];
};

// Built at the first call and then shared, so that a stop needs no string building or interning.
const ReelSymbols& reelSymbols() {
  static const ReelSymbols table = [] {
    ReelSymbols t{};
    for (int r = 0; r < 3; ++r) {
      const auto& ri = assets::reel(r);
      const Strip& strip = r == 0 ? kWalze1 : r == 1 ? kWalze2 : kWalze3;
      for (int i = 0; i < 24; ++i) {
        std::string name = std::string(ri.family) + std::string(strip[static_cast<std::size_t>(i)]);
        t.row[r][i] = internSymbol(name);
        t.lit[r][i] = internSymbol(name + "_on");
      }
      int first = firstRowNumber(static_cast<Reel>(r));
      for (int k = 0; k < ri.rows; ++k) t.rowName[r][k] = internSymbol("w_pos_" + std::to_string(first + k));
      for (int w = 0; w < 2; ++w)
        if (ri.winRows[w])
          t.litName[r][w] = internSymbol("w_pos_" + std::to_string(first + ri.winRows[w] - 1) + "_on");
    }
    return t;
  }();
  return table;
}

void dropSymbols(Automat& a, Reel reel) {
  ReelPictures& pics = a.scene.reel(static_cast<int>(reel));
  for (PicId& p : pics.rows) {
    a.scene.drop(p);
    // The id is reset because the picture is gone; a stale one could reach a later drop or move.
    p = kNoPicture;
  }
  for (PicId& p : pics.lit) {
    a.scene.drop(p);
    p = kNoPicture;
  }
}

// Makes the row pictures and lit copies of the reel at its position, each at its row's y + dy.
void makeSymbols(Automat& a, Reel reel, double dy) {
  const auto& ri = info(reel);
  const auto& sym = reelSymbols();
  const int r = static_cast<int>(reel);
  ReelPictures& pics = a.scene.reel(r);
  const int pos = reelPosition(a, reel);
  for (int k = 0; k < ri.rows; ++k) {
    // The strip is a ring of 24: at position 22, row index 3 shows strip index 25 % 24 = 1.
    int index = (pos + k) % 24;
    PicId p = a.scene.make(sym.row[r][index]);
    a.scene.place(p, ri.x, ri.rowY[k] + dy);
    a.scene.setName(p, sym.rowName[r][k]);
    pics.rows[static_cast<std::size_t>(k)] = p;
  }
  for (int w = 0; w < 2; ++w) {
    if (!ri.winRows[w]) continue;
    int k = ri.winRows[w] - 1;
    // Uses the same strip index as the row it covers, so the lit copy matches the symbol beneath
    // it.
    PicId p = a.scene.make(sym.lit[r][(pos + k) % 24]);
    a.scene.place(p, ri.x, ri.rowY[k] + dy);
    a.scene.setName(p, sym.litName[r][w]);
    pics.lit[static_cast<std::size_t>(w)] = p;
  }
}

// Rows count from 1 here, but lit copies count from 0.
PicId row(Automat& a, Reel reel, int k) { return a.scene.reel(static_cast<int>(reel)).rows[static_cast<std::size_t>(k - 1)]; }
PicId lit(Automat& a, Reel reel, int w) { return a.scene.reel(static_cast<int>(reel)).lit[static_cast<std::size_t>(w)]; }

}  // namespace

const Strip& reelStrip(const State& s, Reel reel) {
  switch (reel) {
    case Reel::left: return s.walze_1;
    case Reel::middle: return s.walze_2;
    case Reel::right: return s.walze_3;
  }
  return s.walze_1;
}

// Writing through this reference changes the first row's field alone; setReelPosition keeps the
// other rows in step.
int& reelPosition(State& s, Reel reel) { return *rowFields(s, reel)[0]; }

void setReelPosition(State& s, Reel reel, int position) {
  auto fields = rowFields(s, reel);
  // Position 22 fills the fields with 22, 23, 0, 1, 2, 3. A negative position would leave negative
  // indices, since % keeps the sign.
  for (std::size_t k = 0; k < fields.size(); ++k)
    if (fields[k]) *fields[k] = (position + static_cast<int>(k)) % 24;
}

// For r from 0 up to but not including 1, rounding gives 0 to 24, and 24 wraps to 0. So 0.99 gives
// floor(24.26) = 24, hence stop 0. Stops 0 and 24 each get half a share, which together make stop
// 0 as likely as the others.
int reelStopFromRandom(double r) { return static_cast<int>(std::floor(r * 24 + 0.5)) % 24; }

void reel_spin_show(Automat& a, Reel reel) {
  a.scene.moveY(a.scene.reel(static_cast<int>(reel)).spinning, assets::kSpinningShownY);
  dropSymbols(a, reel);
}

void reel_symbols_remove(Automat& a, Reel reel) { dropSymbols(a, reel); }

void reel_symbols_build(Automat& a, Reel reel, int position) {
  a.scene.moveY(a.scene.reel(static_cast<int>(reel)).spinning, assets::kSpinningParkedY);
  // Must come before makeSymbols, which reads the position back from the state. The symbols start
  // 2 away from their rest y.
  setReelPosition(a, reel, position);
  makeSymbols(a, reel, 2);
  std::size_t at = static_cast<std::size_t>(info(reel).insertAt);
  if (reel == Reel::middle) {
    // Each insertion lands just above the one before. With insertAt 10, rows 1, 2, 4, 5, 3 take
    // places 10 to 14 and the lit copy takes 15.
    for (int k : {1, 2, 4, 5, 3}) a.scene.insertAt(row(a, reel, k), at++);
    a.scene.insertAt(lit(a, reel, 0), at);
  } else {
    for (int k : {1, 2, 5, 6, 3, 4}) a.scene.insertAt(row(a, reel, k), at++);
    a.scene.insertAt(lit(a, reel, 0), at++);
    a.scene.insertAt(lit(a, reel, 1), at);
  }
}

void reel_symbols_offset(Automat& a, Reel reel, double dy) {
  const auto& ri = info(reel);
  // The offset counts from the row's rest y, not from where the picture is now: 3 followed by -1
  // ends at rest - 1, and 0 brings it to rest.
  for (int k = 1; k <= ri.rows; ++k) a.scene.moveY(row(a, reel, k), ri.rowY[k - 1] + dy);
  for (int w = 0; w < 2; ++w)
    if (ri.winRows[w]) a.scene.moveY(lit(a, reel, w), ri.rowY[ri.winRows[w] - 1] + dy);
}

void reels_boot(Automat& a) {
  // The draws are made in a loop of their own, left, middle, right. Merging it with the next loop,
  // which goes left, right, middle, would give the random numbers to other reels.
  for (Reel reel : {Reel::left, Reel::middle, Reel::right}) setReelPosition(a, reel, reelStopFromRandom(a.random()));
  for (Reel reel : {Reel::left, Reel::right, Reel::middle}) {
    makeSymbols(a, reel, 0);
    if (reel == Reel::middle) {
      for (int k : {1, 2, 4, 5, 3}) a.scene.add(row(a, reel, k));
      a.scene.add(lit(a, reel, 0));
    } else {
      // Row 4 goes in between the two lit copies here, so the first lit copy lies below it.
      for (int k : {1, 2, 5, 6, 3}) a.scene.add(row(a, reel, k));
      a.scene.add(lit(a, reel, 0));
      a.scene.add(row(a, reel, 4));
      a.scene.add(lit(a, reel, 1));
    }
  }
  for (Reel reel : {Reel::left, Reel::middle, Reel::right}) {
    const auto& ri = info(reel);
    PicId spin = a.scene.make(ri.spinning);
    a.scene.setName(spin, ri.spinning);
    a.scene.place(spin, ri.spinningX, assets::kSpinningParkedY);
    a.scene.reel(static_cast<int>(reel)).spinning = spin;
  }
  // Added after the symbols of all three reels, so the spinning pictures lie above them.
  for (Reel reel : {Reel::left, Reel::middle, Reel::right}) a.scene.add(a.scene.reel(static_cast<int>(reel)).spinning);
}

}  // namespace kwiba
