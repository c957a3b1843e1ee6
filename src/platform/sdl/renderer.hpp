#pragma once
// Draws the machine's scene with an SDL renderer: the pictures in the drawing order, each clip picture
// at its clip step, children over their parent, parked pictures left out. Every picture is drawn once
// per window scale into a texture and kept; a new scale starts a new set.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/scene.hpp"

namespace kwiba::sdl {

class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // The output in pixels, and how the stage fills it: stretched exactly, or whole with its proportions.
  void setOutput(int width, int height, bool exactFit);
  bool exactFit() const { return exactFit_; }

  // Clears the output and draws the scene (no present).
  void draw(const Scene& scene);

  // An output pixel as a stage point.
  std::pair<double, double> toStage(double px, double py) const;
  std::size_t textureCount() const { return textures_.size(); }

 private:
  struct Key {
    SymbolId symbol;
    int step;
    std::string text;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<std::string>{}(k.text) ^ (static_cast<std::size_t>(k.symbol) << 8) ^ static_cast<std::size_t>(k.step);
    }
  };
  struct Tex {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  // What the artwork says of a symbol, looked up once.
  struct Facts {
    bool known = false;
    bool drawable = false;
    bool stepsAlike = true;
    int w = 0, h = 0;
  };

  const Facts& facts(SymbolId symbol);
  const Tex& texture(SymbolId symbol, int step, const std::string& text);
  void drawPicture(const Scene& scene, PicId pic, double parentX, double parentY, Uint8 alpha);
  void dropTextures();

  SDL_Renderer* renderer_;
  int width_ = 1, height_ = 1;
  bool exactFit_ = false;
  double sx_ = 1, sy_ = 1, ox_ = 0, oy_ = 0;
  std::unordered_map<Key, Tex, KeyHash> textures_;
  std::vector<Facts> facts_;
  std::vector<std::uint32_t> pixels_;  // scratch for converting a drawing
};

}  // namespace kwiba::sdl
