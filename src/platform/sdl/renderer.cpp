#include "platform/sdl/renderer.hpp"

#include <algorithm>
#include <cmath>

#include "assets/placements.hpp"
#include "platform/sdl/art/art.hpp"
#include "platform/sdl/art/drawings.hpp"
#include "platform/sdl/rects_overlap.hpp"
#include "platform/sdl/round_place.hpp"

namespace kwiba::sdl {
namespace {

constexpr double kStageW = assets::kStageWidth, kStageH = assets::kStageHeight;

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

SceneRenderer::~SceneRenderer() {
  dropTextures();
  if (frame_) SDL_DestroyTexture(frame_);
}

void SceneRenderer::dropTextures() {
  kept_.clear();  // made of the textures that go now
  differences_.clear();
  for (auto& [key, tex] : textures_) SDL_DestroyTexture(tex.texture);
  textures_.clear();
  shown_.clear();
}

void SceneRenderer::setOutput(int width, int height, bool exactFit) {
  width = std::max(1, width);
  height = std::max(1, height);
  double sx, sy, ox = 0, oy = 0;
  if (exactFit) {
    sx = width / kStageW;
    sy = height / kStageH;
  } else {
    sx = sy = std::min(width / kStageW, height / kStageH);
    ox = std::floor((width - kStageW * sx) / 2);
    oy = std::floor((height - kStageH * sy) / 2);
  }
  if (sx != sx_ || sy != sy_) dropTextures();  // the drawings are made for one scale
  if (frame_ && (width != width_ || height != height_)) {
    SDL_DestroyTexture(frame_);
    frame_ = nullptr;
  }
  frameValid_ = false;
  shownKept_.clear();
  items_.clear();  // the textures in it may be gone
  width_ = width;
  height_ = height;
  exactFit_ = exactFit;
  sx_ = sx;
  sy_ = sy;
  ox_ = ox;
  oy_ = oy;
  stage_ = {static_cast<int>(ox_), static_cast<int>(oy_), static_cast<int>(std::lround(kStageW * sx_)),
            static_cast<int>(std::lround(kStageH * sy_))};
}

std::pair<double, double> SceneRenderer::toStage(double px, double py) const { return {(px - ox_) / sx_, (py - oy_) / sy_}; }

SceneRenderer::Facts& SceneRenderer::learnFacts(SymbolId symbol) {
  if (symbol >= facts_.size()) facts_.resize(static_cast<std::size_t>(symbol) + 1);
  Facts& f = facts_[symbol];
  if (!f.known) {
    const std::string_view name = symbolName(symbol);
    const art::Size size = art::symbolSize(name);
    f.known = true;
    f.drawable = art::hasSymbol(name) && size.w > 1 && size.h > 1;
    f.clipLooks = !art::stepsLookAlike(name);
    f.w = size.w;
    f.h = size.h;
    f.reachW = std::max(size.w, 1);
    f.reachH = std::max(size.h, 1);
  }
  return f;
}

const art::Fade& SceneRenderer::fade(Facts& f, SymbolId symbol, int step) {
  const auto at = static_cast<std::size_t>(step);
  while (f.fades.size() <= at) f.fades.push_back(art::clipFade(symbolName(symbol), static_cast<int>(f.fades.size())));
  return f.fades[at];
}

int SceneRenderer::look(Facts& f, SymbolId symbol, int step) {
  if (!f.clipLooks) return 0;
  const auto at = static_cast<std::size_t>(step);
  while (f.looks.size() <= at) f.looks.push_back(art::lookStep(symbolName(symbol), static_cast<int>(f.looks.size())));
  return f.looks[at];
}

const SceneRenderer::Tex& SceneRenderer::showTexture(Shown& s, SymbolId symbol, int look, const std::string& text) {
  static const Tex notDrawnYet;
  const Tex* tex = texture(symbol, look, text);
  if (!tex) return notDrawnYet;
  s.tex = *tex;
  s.known = true;
  s.symbol = symbol;
  s.look = look;
  s.text = text;
  s.labelled = !text.empty();
  return s.tex;
}

const SceneRenderer::Tex* SceneRenderer::texture(SymbolId symbol, int step, const std::string& text) {
  Key key{symbol, step, text};
  auto it = textures_.find(key);
  if (it != textures_.end()) return &it->second;
  if (std::find(wanted_.begin(), wanted_.end(), key) == wanted_.end()) wanted_.push_back(std::move(key));
  return nullptr;
}

// The textures that the update's pictures wanted, drawn together.
void SceneRenderer::drawWanted() {
  // Drawn at one scale for both directions: a stretched stage (exact fit) stretches the finished
  // picture, so that its letters keep their shapes and spacing.
  const double uniform = std::max(sx_, sy_);
  std::vector<art::DrawingOrder> orders;
  orders.reserve(wanted_.size());
  for (const Key& key : wanted_) {
    const Facts& f = facts(key.symbol);
    orders.push_back({std::string(symbolName(key.symbol)), key.step, key.text,
                      std::max(1, static_cast<int>(std::ceil(f.w * uniform))),
                      std::max(1, static_cast<int>(std::ceil(f.h * uniform)))});
  }
  // uploaded as they come, while the rest are drawn
  art::drawPictures(orders, [this](std::size_t i, const art::Drawing& d) {
    const Facts& f = facts(wanted_[i].symbol);
    Tex tex;
    tex.w = std::max(1, static_cast<int>(std::ceil(f.w * sx_)));
    tex.h = std::max(1, static_cast<int>(std::ceil(f.h * sy_)));
    tex.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, d.w, d.h);
    if (tex.texture) {
      SDL_UpdateTexture(tex.texture, nullptr, d.pixels.data(), d.w * 4);
      SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeLinear);
    }
    textures_.emplace(std::move(wanted_[i]), tex);
  });
  wanted_.clear();
}

void SceneRenderer::collect(const Scene& scene, PicId pic, double parentX, double parentY, Uint8 alpha) {
  const Picture& p = scene.picture(pic);
  double x = parentX + p.x, y = parentY + p.y;
  Facts& f = facts(p.symbol);
  int step = 0;
  if (p.clip != kNoClip && scene.clips().valid(p.clip)) {
    step = std::max(1, scene.clips().clip(p.clip).step);
    const art::Fade& fd = fade(f, p.symbol, step);
    alpha = static_cast<Uint8>(roundPlace(alpha * std::clamp(fd.opacity, 0.0, 1.0)));
    y += fd.dy;
  }
  if (alpha == 0) return;
  // parked pictures stand far off the stage; a picture off the stage is not drawn (its children neither)
  const bool onStage = x < kStageW && y < kStageH && x + f.reachW > 0 && y + f.reachH > 0;
  if (!onStage && p.firstChild == kNoPicture) return;
  if (onStage && f.drawable) {
    const Tex& tex = pictureTexture(scene, pic, p.symbol, look(f, p.symbol, step));
    if (tex.texture)
      items_.push_back({tex.texture,
                        {roundPlace(x * sx_ + ox_), roundPlace(y * sy_ + oy_), tex.w, tex.h},
                        alpha});
  }
  for (PicId kid = p.firstChild; kid != kNoPicture; kid = scene.picture(kid).nextSibling) collect(scene, kid, x, y, alpha);
}

void SceneRenderer::collectAll(const Scene& scene) {
  items_.clear();
  items_.reserve(previous_.size());
  for (PicId pic : scene.order()) collect(scene, pic, 0, 0, 255);
}

// Where the new list differs from the last one: the places of the pictures that came, went or moved.
// The pictures both lists share keep their order, so every pixel outside these places looks as before.
std::vector<SDL_Rect> SceneRenderer::changedAreas() const {
  std::vector<SDL_Rect> areas;
  const auto& a = previous_;
  const auto& b = items_;
  std::size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      ++i;
      ++j;
    } else if (i + 1 < a.size() && j < b.size() && a[i + 1] == b[j]) {
      areas.push_back(a[i++].dst);  // gone
    } else if (j + 1 < b.size() && i < a.size() && a[i] == b[j + 1]) {
      areas.push_back(b[j++].dst);  // come
    } else {
      if (i < a.size()) areas.push_back(a[i++].dst);
      if (j < b.size()) areas.push_back(b[j++].dst);
    }
  }
  // neighbouring places are drawn as one
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t k = 0; k < areas.size() && !merged; ++k)
      for (std::size_t l = k + 1; l < areas.size(); ++l) {
        SDL_Rect grown{areas[k].x - 8, areas[k].y - 8, areas[k].w + 16, areas[k].h + 16};
        if (SDL_HasIntersection(&grown, &areas[l])) {
          SDL_UnionRect(&areas[k], &areas[l], &areas[k]);
          areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(l));
          merged = true;
          break;
        }
      }
  }
  return areas;
}

// Draws the list within the area (the whole output for none); an area's places whose pixels may have
// changed go to the update's areas.
void SceneRenderer::paint(const SDL_Rect* area) {
  SDL_Rect clip = area ? *area : SDL_Rect{0, 0, width_, height_};
  if (!area) {
    shownKept_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_Rect inStage;
  if (!SDL_IntersectRect(&clip, &stage_, &inStage)) {
    if (area) areas_.push_back(clip);
    return;
  }
  if (area && paintKept(inStage)) return;
  forgetShownWithin(inStage);
  SDL_RenderSetClipRect(renderer_, &inStage);
  paintLayers(inStage, 0, 0);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (area) areas_.push_back(clip);
}

void SceneRenderer::forgetShownWithin(const SDL_Rect& area) {
  std::erase_if(shownKept_, [&](const ShownKept& s) { return rectsOverlap(s.area, area); });
}

// The list within the area, moved by (dx, dy), on the clip the caller set.
void SceneRenderer::paintLayers(const SDL_Rect& within, int dx, int dy) {
  // the cabinet's ground: it shows where the face is open and nothing lies below it (the button bay)
  SDL_SetRenderDrawColor(renderer_, 7, 6, 12, 255);
  const SDL_Rect ground{within.x + dx, within.y + dy, within.w, within.h};
  SDL_RenderFillRect(renderer_, &ground);
  for (const Item& it : items_) {
    if (!rectsOverlap(it.dst, within)) continue;
    SDL_SetTextureAlphaMod(it.texture, it.alpha);
    const SDL_Rect dst{it.dst.x + dx, it.dst.y + dy, it.dst.w, it.dst.h};
    SDL_RenderCopy(renderer_, it.texture, nullptr, &dst);
  }
}

// An area that came before with the same pictures is copied from its kept texture, and kept at its
// second coming; false where it is to be drawn from the pictures. Where the output shows another kept
// texture of the area, only the places where the two differ are copied.
bool SceneRenderer::paintKept(const SDL_Rect& within) {
  // only unstretched pictures clip alike at any origin, and only a kept output takes the copy as it is
  if (!keptFormat_ || !outputKeepsFrame_ || exactFit_) return false;
  keptKey_.area = within;
  keptKey_.layers.clear();
  for (const Item& it : items_)
    if (rectsOverlap(it.dst, within)) keptKey_.layers.push_back(it);
  KeptAreas::Found found = kept_.find(keptKey_);
  if (!found.texture) {
    if (!kept_.cameBefore(keptKey_)) return false;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, keptFormat_, SDL_TEXTUREACCESS_TARGET, within.w, within.h);
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, texture);
    paintLayers(within, -within.x, -within.y);
    SDL_SetRenderTarget(renderer_, target);
    found = {texture, kept_.keep(keptKey_, texture)};
  }
  auto shown = std::find_if(shownKept_.begin(), shownKept_.end(), [&](const ShownKept& s) {
    return s.area.x == within.x && s.area.y == within.y && s.area.w == within.w && s.area.h == within.h;
  });
  if (shown != shownKept_.end() && shown->losses == kept_.losses()) {
    if (shown->kept.serial != found.serial) {
      const auto& places = differences_.between(renderer_, keptFormat_, within.w, within.h, shown->kept.serial,
                                                shown->kept.texture, found.serial, found.texture);
      for (const SDL_Rect& part : places) {
        const SDL_Rect dst{within.x + part.x, within.y + part.y, part.w, part.h};
        SDL_RenderCopy(renderer_, found.texture, &part, &dst);
        areas_.push_back(dst);
      }
    }
    shown->kept = found;
    return true;
  }
  forgetShownWithin(within);
  SDL_RenderCopy(renderer_, found.texture, nullptr, &within);
  areas_.push_back(within);
  shownKept_.push_back({within, found, kept_.losses()});
  return true;
}

bool SceneRenderer::update(const Scene& scene) {
  previous_.swap(items_);
  if (shown_.size() < scene.pictureSlots()) shown_.resize(scene.pictureSlots());
  collectAll(scene);
  if (!wanted_.empty()) {  // the pictures not drawn yet are left out of the list until they are
    drawWanted();
    collectAll(scene);
  }
  areas_.clear();
  if (frameValid_ && items_ == previous_) {
    lastShare_ = 0;
    return false;
  }
  if (outputKeepsFrame_) return paintChanges();
  if (!frame_) {
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (frame_) SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);  // put on the output as it is, no blending
    frameValid_ = false;
  }
  if (!frame_) {  // no target textures: the whole frame at every update, straight to the output
    paint(nullptr);
    lastShare_ = 1;
    return true;
  }
  SDL_SetRenderTarget(renderer_, frame_);
  paintChanges();
  SDL_SetRenderTarget(renderer_, nullptr);
  return true;
}

// Draws the places that changed on the kept frame, or the whole frame where it is not kept yet; false
// when every changed place showed already as it is to look.
bool SceneRenderer::paintChanges() {
  bool shownAlready = false;
  if (!frameValid_ || wholeFrames_) {
    paint(nullptr);
    lastShare_ = 1;
  } else {
    // within the output: a picture may stand partly off it, and the window takes no area beyond its edge
    const SDL_Rect output{0, 0, width_, height_};
    double area = 0;
    for (const SDL_Rect& changed : changedAreas()) {
      SDL_Rect r;
      if (!SDL_IntersectRect(&changed, &output, &r)) continue;
      const std::size_t before = areas_.size();
      paint(&r);
      if (areas_.size() == before) shownAlready = true;
    }
    for (const SDL_Rect& a : areas_) area += static_cast<double>(a.w) * a.h;
    lastShare_ = std::min(1.0, area / (static_cast<double>(width_) * height_));
  }
  frameValid_ = true;
  return !(shownAlready && areas_.empty());
}

void SceneRenderer::show() {
  if (!frame_) return;  // update drew straight to the output, which keeps it or has it drawn whole
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
}

}  // namespace kwiba::sdl
