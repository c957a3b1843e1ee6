#include "platform/sdl/kept_differences.hpp"

#include <algorithm>

namespace kwiba::sdl {
namespace {

// Pairs seen while the machine idles and plays are a few hundred; a store that outgrows this starts anew.
constexpr std::size_t kMaxPairs = 4096;
// The difference is looked for in square tiles: a run of differing tiles along a row of tiles is one
// place, cut down to the pixels that differ in it. Smaller tiles make more places, each a copy and an
// update of its own.
constexpr int kTile = 16;
// Each place costs a copy and an update of its own, worth some two thousand pixels of copying in the app
// and more in the X server: two places are copied as one where that copies fewer extra pixels than this
// (on the idle logo a smaller figure saves the app little and hands the X server more requests).
constexpr long kPlaceCost = 1536;

long pixels(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

// Joins places while a join saves more than the copy it adds.
void join(std::vector<SDL_Rect>& places) {
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < places.size() && !joined; ++i)
      for (std::size_t j = i + 1; j < places.size(); ++j) {
        SDL_Rect both;
        SDL_UnionRect(&places[i], &places[j], &both);
        if (pixels(both) - pixels(places[i]) - pixels(places[j]) >= kPlaceCost) continue;
        places[i] = both;
        places.erase(places.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
        break;
      }
  }
}

}  // namespace

bool KeptDifferences::read(SDL_Renderer* renderer, Uint32 format, SDL_Texture* texture, int w, int h,
                           std::vector<Uint32>& into) {
  if (SDL_BYTESPERPIXEL(format) != 4) return false;
  into.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  const bool ok = SDL_SetRenderTarget(renderer, texture) == 0 &&
                  SDL_RenderReadPixels(renderer, nullptr, format, into.data(), w * 4) == 0;
  SDL_SetRenderTarget(renderer, target);
  return ok;
}

void KeptDifferences::findPlaces(int w, int h, std::vector<SDL_Rect>& places) const {
  auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x); };
  for (int ty = 0; ty < h; ty += kTile) {
    const int y1 = std::min(h, ty + kTile);
    // the columns of the tile row where the pixels differ
    std::vector<bool> column(static_cast<std::size_t>(w), false);
    for (int y = ty; y < y1; ++y)
      for (int x = 0; x < w; ++x)
        if (a_[at(x, y)] != b_[at(x, y)]) column[static_cast<std::size_t>(x)] = true;
    auto tileDiffers = [&](int tx) {
      for (int x = tx; x < std::min(w, tx + kTile); ++x)
        if (column[static_cast<std::size_t>(x)]) return true;
      return false;
    };
    for (int tx = 0; tx < w;) {
      if (!tileDiffers(tx)) {
        tx += kTile;
        continue;
      }
      int x0 = tx;
      while (tx < w && tileDiffers(tx)) tx += kTile;
      int x1 = std::min(w, tx);
      while (!column[static_cast<std::size_t>(x0)]) ++x0;
      while (!column[static_cast<std::size_t>(x1 - 1)]) --x1;
      int top = ty, bottom = y1;
      auto rowDiffers = [&](int y) {
        for (int x = x0; x < x1; ++x)
          if (a_[at(x, y)] != b_[at(x, y)]) return true;
        return false;
      };
      while (!rowDiffers(top)) ++top;
      while (!rowDiffers(bottom - 1)) --bottom;
      places.push_back({x0, top, x1 - x0, bottom - top});
    }
  }
}

const std::vector<SDL_Rect>& KeptDifferences::between(SDL_Renderer* renderer, Uint32 format, int w, int h,
                                                      std::uint64_t fromSerial, SDL_Texture* from,
                                                      std::uint64_t toSerial, SDL_Texture* to) {
  const std::uint64_t pair = fromSerial << 32 ^ toSerial;
  if (auto it = known_.find(pair); it != known_.end()) return it->second;
  std::vector<SDL_Rect> places;
  if (read(renderer, format, from, w, h, a_) && read(renderer, format, to, w, h, b_)) {
    findPlaces(w, h, places);
    join(places);
  } else {
    places.push_back({0, 0, w, h});
  }
  if (known_.size() >= kMaxPairs) known_.clear();
  return known_.emplace(pair, std::move(places)).first->second;
}

}  // namespace kwiba::sdl
