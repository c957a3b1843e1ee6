#pragma once
// Areas of the frame drawn again and again with the same pictures (the logo's frames while the machine
// idles, a blinking lamp) are composed once into a texture of the output's pixel format and copied from
// it when they come back: a copy costs a fraction of blending the pictures anew, and gives the same
// pixels. An area is kept at its second coming only, so that areas seen once (spinning reels) cost no
// texture.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kwiba::sdl {

// One texture drawn at one place: a frame is the list of them, bottom first.
struct Layer {
  SDL_Texture* texture;
  SDL_Rect dst;
  Uint8 alpha;
  bool operator==(const Layer& o) const {
    return texture == o.texture && alpha == o.alpha && dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w &&
           dst.h == o.dst.h;
  }
};

class KeptAreas {
 public:
  // The area and the layers that reach into it, bottom first.
  struct Key {
    SDL_Rect area{0, 0, 0, 0};
    std::vector<Layer> layers;
    bool operator==(const Key& o) const {
      return area.x == o.area.x && area.y == o.area.y && area.w == o.area.w && area.h == o.area.h && layers == o.layers;
    }
  };

  KeptAreas() = default;
  ~KeptAreas() { clear(); }
  KeptAreas(const KeptAreas&) = delete;
  KeptAreas& operator=(const KeptAreas&) = delete;

  // A kept texture and the serial that names it for good (a texture's address comes again once it goes).
  struct Found {
    SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;
  };
  // The kept texture of the area with these layers; none when it is not kept.
  Found find(const Key& key);
  // Whether the area came before: it is worth keeping now.
  bool cameBefore(const Key& key);
  // Takes the texture, composed of the key's layers; older areas go where the room runs out.
  std::uint64_t keep(Key key, SDL_Texture* texture);
  // Every kept texture destroyed: the picture textures they were made of may be gone.
  void clear();
  std::size_t size() const { return kept_.size(); }
  // Grows whenever kept textures go: a texture found before may be gone.
  std::uint64_t losses() const { return losses_; }

 private:
  struct Hash {
    std::size_t operator()(const Key& k) const;
  };
  struct Kept {
    SDL_Texture* texture;
    std::uint64_t used;
    std::uint64_t serial;
  };
  void makeRoom(long pixels);

  std::unordered_map<Key, Kept, Hash> kept_;
  std::unordered_set<std::size_t> seen_;  // hashes of the keys seen once
  std::uint64_t clock_ = 0;
  long pixels_ = 0;
  std::uint64_t serials_ = 0;
  std::uint64_t losses_ = 0;
};

}  // namespace kwiba::sdl
