#include "base_game/reels.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "assets/placements.hpp"

namespace kwiba {
namespace {

const assets::ReelInfo& info(Reel reel) { return assets::reel(static_cast<int>(reel)); }

// A picture of a reel in an order of pictures: row k (1-based), or the lit copy of win row w as -w.
using PictureRef = int;

// What tells the three reels apart in the state and in the drawing order.
struct ReelRecord {
  Strip State::*strip;
  const Strip* built;  // the strip as the machine is built; a reel's pictures are made from it once
  // The position field and the row index fields of rows 2, 3, ...; the middle reel has five rows.
  std::array<int State::*, 6> rowFields;
  int firstRowNumber;  // of its pictures' names: left w_pos_1.., middle w_pos_13.., right w_pos_7..
  std::array<PictureRef, 8> bootOrder;  // as step 2 adds them; 0 ends a shorter list
  std::array<PictureRef, 8> stopOrder;  // as a stop inserts them
};

const std::array<ReelRecord, 3> kReelRecords = {{
    {&State::walze_1, &kWalze1,
     {&State::pos_1, &State::zufall_1a, &State::zufall_1b, &State::zufall_1c, &State::zufall_1d, &State::zufall_1e},
     1, {1, 2, 5, 6, 3, -1, 4, -2}, {1, 2, 5, 6, 3, 4, -1, -2}},
    {&State::walze_2, &kWalze2, {&State::pos_2, &State::zufall_2a, &State::zufall_2b, &State::zufall_2c, &State::zufall_2d, nullptr},
     13, {1, 2, 4, 5, 3, -1, 0, 0}, {1, 2, 4, 5, 3, -1, 0, 0}},
    {&State::walze_3, &kWalze3,
     {&State::pos_3, &State::zufall_3a, &State::zufall_3b, &State::zufall_3c, &State::zufall_3d, &State::zufall_3e},
     7, {1, 2, 5, 6, 3, -1, 4, -2}, {1, 2, 5, 6, 3, 4, -1, -2}},
}};

const ReelRecord& record(Reel reel) { return kReelRecords[static_cast<std::size_t>(reel)]; }

struct ReelSymbols {
  SymbolId row[3][24];
  SymbolId lit[3][24];
  SymbolId rowName[3][6];
  SymbolId litName[3][2];
};

const ReelSymbols& reelSymbols() {
  static const ReelSymbols table = [] {
    ReelSymbols t{};
    for (int r = 0; r < 3; ++r) {
      const auto& ri = assets::reel(r);
      const Strip& strip = *kReelRecords[static_cast<std::size_t>(r)].built;
      for (int i = 0; i < 24; ++i) {
        std::string name = std::string(ri.family) + std::string(strip[static_cast<std::size_t>(i)]);
        t.row[r][i] = internSymbol(name);
        t.lit[r][i] = internSymbol(name + "_on");
      }
      int first = kReelRecords[static_cast<std::size_t>(r)].firstRowNumber;
      for (int k = 0; k < ri.rows; ++k) t.rowName[r][k] = internSymbol("w_pos_" + std::to_string(first + k));
      for (int w = 0; w < 2; ++w)
        if (ri.winRows[w])
          t.litName[r][w] = internSymbol("w_pos_" + std::to_string(first + ri.winRows[w] - 1) + "_on");
    }
    return t;
  }();
  return table;
}

// What a reel makes at each position: its rows, then its lit copies, each at its row's y.
struct ReelMakings {
  std::array<std::array<Scene::Making, 8>, 24> at;
  int count;            // rows and lit copies
  std::array<int, 2> lit;  // the place in `at` of each lit copy; -1: none
};

const std::array<ReelMakings, 3>& reelMakings() {
  static const std::array<ReelMakings, 3> table = [] {
    const ReelSymbols& sym = reelSymbols();
    std::array<ReelMakings, 3> t{};
    for (int r = 0; r < 3; ++r) {
      const auto& ri = assets::reel(r);
      ReelMakings& m = t[static_cast<std::size_t>(r)];
      for (int pos = 0; pos < 24; ++pos) {
        auto& at = m.at[static_cast<std::size_t>(pos)];
        int n = 0;
        for (int k = 0; k < ri.rows; ++k) at[static_cast<std::size_t>(n++)] = {sym.row[r][(pos + k) % 24], sym.rowName[r][k], ri.x, ri.rowY[k]};
        for (int w = 0; w < 2; ++w) {
          m.lit[static_cast<std::size_t>(w)] = -1;
          if (!ri.winRows[w]) continue;
          const int k = ri.winRows[w] - 1;
          m.lit[static_cast<std::size_t>(w)] = n;
          at[static_cast<std::size_t>(n++)] = {sym.lit[r][(pos + k) % 24], sym.litName[r][w], ri.x, ri.rowY[k]};
        }
        m.count = n;
      }
    }
    return t;
  }();
  return table;
}

void dropSymbols(Automat& a, Reel reel) {
  ReelPictures& pics = a.scene.reel(static_cast<int>(reel));
  std::array<PicId, 8> all;
  std::copy(pics.rows.begin(), pics.rows.end(), all.begin());
  std::copy(pics.lit.begin(), pics.lit.end(), all.begin() + pics.rows.size());
  a.scene.drop(all);
  pics.rows.fill(kNoPicture);
  pics.lit.fill(kNoPicture);
}

// Makes the row pictures and lit copies of the reel at its position, each at its row's y + dy.
void makeSymbols(Automat& a, Reel reel, double dy) {
  const auto& ri = info(reel);
  const ReelMakings& m = reelMakings()[static_cast<std::size_t>(reel)];
  ReelPictures& pics = a.scene.reel(static_cast<int>(reel));
  const int pos = reelPosition(a, reel) % 24;
  std::array<PicId, 8> made;
  a.scene.make(std::span<const Scene::Making>(m.at[static_cast<std::size_t>(pos < 0 ? pos + 24 : pos)].data(),
                                              static_cast<std::size_t>(m.count)),
               dy, made.data());
  std::copy_n(made.begin(), ri.rows, pics.rows.begin());
  for (std::size_t w = 0; w < 2; ++w)
    if (m.lit[w] >= 0) pics.lit[w] = made[static_cast<std::size_t>(m.lit[w])];
}

PicId row(Automat& a, Reel reel, int k) { return a.scene.reel(static_cast<int>(reel)).rows[static_cast<std::size_t>(k - 1)]; }
PicId lit(Automat& a, Reel reel, int w) { return a.scene.reel(static_cast<int>(reel)).lit[static_cast<std::size_t>(w)]; }
PicId picture(Automat& a, Reel reel, PictureRef ref) { return ref > 0 ? row(a, reel, ref) : lit(a, reel, -ref - 1); }

}  // namespace

const Strip& reelStrip(const State& s, Reel reel) { return s.*record(reel).strip; }

int& reelPosition(State& s, Reel reel) { return s.*record(reel).rowFields[0]; }

void setReelPosition(State& s, Reel reel, int position) {
  const auto& fields = record(reel).rowFields;
  for (std::size_t k = 0; k < fields.size(); ++k)
    if (fields[k]) s.*fields[k] = (position + static_cast<int>(k)) % 24;
}

int reelStopFromRandom(double r) { return static_cast<int>(std::floor(r * 24 + 0.5)) % 24; }

void reel_spin_show(Automat& a, Reel reel) {
  a.scene.moveY(a.scene.reel(static_cast<int>(reel)).spinning, assets::kSpinningShownY);
  dropSymbols(a, reel);
}

void reel_symbols_remove(Automat& a, Reel reel) { dropSymbols(a, reel); }

void reel_symbols_build(Automat& a, Reel reel, int position) {
  a.scene.moveY(a.scene.reel(static_cast<int>(reel)).spinning, assets::kSpinningParkedY);
  setReelPosition(a, reel, position);
  makeSymbols(a, reel, 2);
  std::array<PicId, 8> inserted;
  std::size_t count = 0;
  for (PictureRef ref : record(reel).stopOrder)
    if (ref != 0) inserted[count++] = picture(a, reel, ref);
  a.scene.insertAt(std::span<const PicId>(inserted.data(), count), static_cast<std::size_t>(info(reel).insertAt));
}

void reel_symbols_offset(Automat& a, Reel reel, double dy) {
  const auto& ri = info(reel);
  const ReelPictures& pics = a.scene.reel(static_cast<int>(reel));
  for (int k = 0; k < ri.rows; ++k) a.scene.moveY(pics.rows[static_cast<std::size_t>(k)], ri.rowY[k] + dy);
  for (int w = 0; w < 2; ++w)
    if (ri.winRows[w]) a.scene.moveY(pics.lit[static_cast<std::size_t>(w)], ri.rowY[ri.winRows[w] - 1] + dy);
}

void reels_boot(Automat& a) {
  for (Reel reel : {Reel::left, Reel::middle, Reel::right}) setReelPosition(a, reel, reelStopFromRandom(a.random()));
  for (Reel reel : {Reel::left, Reel::right, Reel::middle}) {
    makeSymbols(a, reel, 0);
    for (PictureRef ref : record(reel).bootOrder)
      if (ref != 0) a.scene.add(picture(a, reel, ref));
  }
  for (Reel reel : {Reel::left, Reel::middle, Reel::right}) {
    const auto& ri = info(reel);
    PicId spin = a.scene.make(ri.spinning);
    a.scene.setName(spin, ri.spinning);
    a.scene.place(spin, ri.spinningX, assets::kSpinningParkedY);
    a.scene.reel(static_cast<int>(reel)).spinning = spin;
  }
  for (Reel reel : {Reel::left, Reel::middle, Reel::right}) a.scene.add(a.scene.reel(static_cast<int>(reel)).spinning);
}

}  // namespace kwiba
