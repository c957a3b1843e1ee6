#pragma once
// Two kept textures of one area often differ in a small part only (the logo's frames light some of its
// letters): where the output shows the one, the other needs copying only where their pixels differ.
// The places of the difference are read from the textures once for each pair and kept.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kwiba::sdl {

class KeptDifferences {
 public:
  // The places, within the area, where the texture `to` (kept as `toSerial`) differs from `from`; none
  // when they are alike. Both are w x h textures of the given pixel format; reading them sets the
  // renderer's target, which is put back. A texture that cannot be read differs everywhere.
  const std::vector<SDL_Rect>& between(SDL_Renderer* renderer, Uint32 format, int w, int h, std::uint64_t fromSerial,
                                       SDL_Texture* from, std::uint64_t toSerial, SDL_Texture* to);
  void clear() { known_.clear(); }

 private:
  bool read(SDL_Renderer* renderer, Uint32 format, SDL_Texture* texture, int w, int h, std::vector<Uint32>& into);
  void findPlaces(int w, int h, std::vector<SDL_Rect>& places) const;

  std::unordered_map<std::uint64_t, std::vector<SDL_Rect>> known_;  // by pair of serials
  std::vector<Uint32> a_, b_;                                       // scratch
};

}  // namespace kwiba::sdl
