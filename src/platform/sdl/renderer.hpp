#pragma once
// Draws the machine's scene with an SDL renderer: the pictures in the drawing order, each clip picture
// at its clip step, children over their parent, parked pictures left out. Every picture is drawn once
// per window scale into a texture and kept; a new scale starts a new set. The frame is kept between
// ticks (in the output itself where it keeps its pixels, as a window surface does, else in a target
// texture), and only the places where the picture list changed are drawn again.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene.hpp"
#include "platform/sdl/art/art.hpp"
#include "platform/sdl/kept_areas.hpp"
#include "platform/sdl/kept_differences.hpp"

namespace kwiba::sdl {

class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // The output in pixels, and how the stage fills it: stretched exactly, or whole with its proportions.
  void setOutput(int width, int height, bool exactFit);
  // The output keeps its pixels between updates (a software renderer on the window surface): the frame
  // is drawn on it in place, and the window needs only the changed areas.
  void setOutputKeepsFrame(bool keeps) { outputKeepsFrame_ = keeps; }
  // Areas that come again with the same pictures are copied from textures of the output's pixel format
  // (where the output keeps its frame); 0: every area blended anew.
  void setKeptAreaFormat(Uint32 pixelFormat) { keptFormat_ = pixelFormat; }
  bool exactFit() const { return exactFit_; }

  // Brings the kept frame up to the scene; false when the scene looks as it did at the last update.
  bool update(const Scene& scene);
  // Draws the whole frame at every update that changes it (to check the drawing of changed places).
  void setWholeFrames(bool whole) { wholeFrames_ = whole; }
  // Puts the kept frame on the output (no present).
  void show();

  // An output pixel as a stage point.
  std::pair<double, double> toStage(double px, double py) const;
  std::size_t textureCount() const { return textures_.size(); }
  std::size_t keptAreaCount() const { return kept_.size(); }
  // The share of the frame drawn again at the last update (0..1).
  double lastRedrawShare() const { return lastShare_; }
  // The areas drawn again at the last update; none when it drew the whole frame.
  const std::vector<SDL_Rect>& lastAreas() const { return areas_; }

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
    int w = 0, h = 0;  // its size on the output (the drawing may be stretched to it)
  };
  // What the artwork says of a symbol, looked up once.
  struct Facts {
    bool known = false;
    bool drawable = false;
    bool clipLooks = false;  // its clip steps differ in look
    int w = 0, h = 0;
    double reachW = 1, reachH = 1;  // how far it reaches from its place, at least a point
    std::vector<art::Fade> fades;  // by clip step, looked up as the steps come
    std::vector<int> looks;        // the look of each clip step, likewise
  };
  // The texture a picture had at the last update: a picture that keeps its look needs no lookup by text.
  // The texture is copied, and what every frame reads comes first: the map's node, elsewhere in memory,
  // was a cache miss for every picture drawn.
  struct Shown {
    Tex tex;
    bool known = false;
    bool labelled = false;  // the text is not empty
    SymbolId symbol = 0;
    int look = -1;
    std::string text;
  };
  using Item = Layer;

  // Every picture of every frame asks: the known symbols answer without a call.
  Facts& facts(SymbolId symbol) {
    if (symbol < facts_.size() && facts_[symbol].known) return facts_[symbol];
    return learnFacts(symbol);
  }
  Facts& learnFacts(SymbolId symbol);
  // The kept texture, or none where it is not drawn yet: it is wanted then, and drawn with the others
  // that the update wants.
  const Tex* texture(SymbolId symbol, int step, const std::string& text);
  void drawWanted();
  // The texture of a picture that keeps its look comes without a lookup by text; a picture without a
  // label has an empty text, so most pictures skip the side table and the compare too.
  const Tex& pictureTexture(const Scene& scene, PicId pic, SymbolId symbol, int look) {
    Shown& s = shown_[static_cast<std::size_t>(pic)];
    if (s.known && s.symbol == symbol && s.look == look &&
        (scene.picture(pic).hasText ? s.text == scene.text(pic) : !s.labelled))
      return s.tex;
    return showTexture(s, symbol, look, scene.text(pic));
  }
  const Tex& showTexture(Shown& s, SymbolId symbol, int look, const std::string& text);
  const art::Fade& fade(Facts& f, SymbolId symbol, int step);
  int look(Facts& f, SymbolId symbol, int step);
  void collectAll(const Scene& scene);
  void collect(const Scene& scene, PicId pic, double parentX, double parentY, Uint8 alpha);
  std::vector<SDL_Rect> changedAreas() const;
  void paint(const SDL_Rect* area);
  void paintLayers(const SDL_Rect& within, int dx, int dy);
  bool paintKept(const SDL_Rect& within);
  void forgetShownWithin(const SDL_Rect& area);
  bool paintChanges();
  void dropTextures();

  SDL_Renderer* renderer_;
  int width_ = 1, height_ = 1;
  bool exactFit_ = false;
  double sx_ = 1, sy_ = 1, ox_ = 0, oy_ = 0;
  SDL_Rect stage_{0, 0, 1, 1};
  std::unordered_map<Key, Tex, KeyHash> textures_;
  std::vector<Facts> facts_;
  std::vector<Shown> shown_;  // by picture, as many as the scene has slots (sized once an update)
  std::vector<Key> wanted_;  // by the update's pictures and not drawn yet
  std::vector<Item> items_, previous_;
  SDL_Texture* frame_ = nullptr;  // the kept frame; none where the renderer has no target textures
  bool frameValid_ = false;
  bool wholeFrames_ = false;
  bool outputKeepsFrame_ = false;
  std::vector<SDL_Rect> areas_;
  Uint32 keptFormat_ = 0;
  KeptAreas kept_;
  KeptAreas::Key keptKey_;  // scratch for looking up an area
  // The areas where the output shows a kept texture as it is, untouched since it was copied.
  struct ShownKept {
    SDL_Rect area;
    KeptAreas::Found kept;
    std::uint64_t losses;  // of the kept areas then: the texture is still there while they stay
  };
  std::vector<ShownKept> shownKept_;
  KeptDifferences differences_;
  double lastShare_ = 0;
};

}  // namespace kwiba::sdl
