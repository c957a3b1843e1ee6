/*
 * Stores composed textures by area and layers, owns them, and destroys the least recently used
 * when the pixel budget runs out. A caller looks a key up, asks on a miss whether it came before,
 * and only then composes a texture and hands it over.
 */
#include "platform/sdl/kept_areas.hpp"

#include <functional>

namespace kwiba::sdl {
namespace {

// The room for kept areas: the logo's 23 frames at twice the stage's size, some 16 MB.
constexpr long kMaxPixels = 4'000'000;
constexpr std::size_t kMaxSeen = 4096;

void mix(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }

void mixRect(std::size_t& h, const SDL_Rect& r) {
  // By way of 32 unsigned bits, so that a negative y does not spread its sign over the half that
  // holds x.
  mix(h, static_cast<std::size_t>(static_cast<std::uint32_t>(r.x)) << 32 | static_cast<std::uint32_t>(r.y));
  mix(h, static_cast<std::size_t>(static_cast<std::uint32_t>(r.w)) << 32 | static_cast<std::uint32_t>(r.h));
}

}  // namespace

std::size_t KeptAreas::Hash::operator()(const Key& k) const {
  std::size_t h = 0;
  mixRect(h, k.area);
  for (const Layer& l : k.layers) {
    mix(h, std::hash<const void*>{}(l.texture));
    mixRect(h, l.dst);
    mix(h, l.alpha);
  }
  return h;
}

KeptAreas::Found KeptAreas::find(const Key& key) {
  auto it = kept_.find(key);
  if (it == kept_.end()) return {};
  it->second.used = ++clock_;
  return {it->second.texture, it->second.serial};
}

// Only hashes are remembered: a collision merely has an area kept one coming early, since find
// compares whole keys.
bool KeptAreas::cameBefore(const Key& key) {
  if (seen_.size() >= kMaxSeen) seen_.clear();
  return !seen_.insert(Hash{}(key)).second;
}

// The key must not be kept already: emplace would then insert nothing, while the texture's pixels
// were still counted.
std::uint64_t KeptAreas::keep(Key key, SDL_Texture* texture) {
  const long pixels = static_cast<long>(key.area.w) * key.area.h;
  makeRoom(pixels);
  pixels_ += pixels;
  kept_.emplace(std::move(key), Kept{texture, ++clock_, ++serials_});
  return serials_;
}

void KeptAreas::makeRoom(long pixels) {
  // An area larger than the whole budget empties the store and is then kept all the same.
  while (!kept_.empty() && pixels_ + pixels > kMaxPixels) {
    auto oldest = kept_.begin();
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
      if (it->second.used < oldest->second.used) oldest = it;
    pixels_ -= static_cast<long>(oldest->first.area.w) * oldest->first.area.h;
    SDL_DestroyTexture(oldest->second.texture);
    kept_.erase(oldest);
    ++losses_;
  }
}

void KeptAreas::clear() {
  for (auto& [key, k] : kept_) SDL_DestroyTexture(k.texture);
  kept_.clear();
  seen_.clear();
  pixels_ = 0;
  ++losses_;
}

}  // namespace kwiba::sdl
