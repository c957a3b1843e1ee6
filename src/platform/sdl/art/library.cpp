/*
 * Keeps one table from symbol name to drawing code, filled on first use by the add functions of
 * the artwork families. To draw, it looks the name up, takes the size from the asset sizes rather
 * than from the table, and runs the entry's drawer inside a clip of that size. The step and fade
 * queries read the same entries, and an unknown name yields a default instead of an error.
 */
#include "platform/sdl/art/library.hpp"

#include <algorithm>

#include "assets/symbol_sizes.hpp"

namespace kwiba::art {

void Library::add(std::string name, Drawer draw, bool stepsAlike) {
  auto& e = entries_[std::move(name)];
  e.draw = std::move(draw);
  e.stepsAlike = stepsAlike;
}

void Library::addFade(std::string name, std::function<Fade(int)> fade) { entries_[std::move(name)].fade = std::move(fade); }

void Library::addLook(std::string name, std::function<int(int)> look) { entries_[std::move(name)].look = std::move(look); }

// An entry that has only been given a fade or a look has no drawer yet and counts as absent.
const Library::Entry* Library::find(std::string_view name) const {
  auto it = entries_.find(std::string(name));
  return it == entries_.end() || !it->second.draw ? nullptr : &it->second;
}

std::vector<std::string> Library::names() const {
  std::vector<std::string> out;
  for (const auto& [name, e] : entries_)
    if (e.draw) out.push_back(name);
  std::sort(out.begin(), out.end());
  return out;
}

namespace {

const Library& library() {
  // Filled once and never deleted, so pointers to its entries stay valid until the program ends.
  static const Library* lib = [] {
    auto* l = new Library;
    addFace(*l);
    addLamps(*l);
    addReels(*l);
    addDigits(*l);
    addButtons(*l);
    addPictureSets(*l);
    addWindows(*l);
    addWebWindows(*l);
    return l;
  }();
  return *lib;
}

}  // namespace

Size symbolSize(std::string_view symbol) {
  auto s = assets::symbolSize(symbol);
  return s ? Size{s->w, s->h} : Size{0, 0};
}

void drawSymbol(cairo_t* cr, std::string_view symbol, int clipStep, std::string_view text) {
  const auto* e = library().find(symbol);
  if (!e) return;
  Size size = symbolSize(symbol);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, size.w, size.h);
  cairo_clip(cr);
  e->draw(cr, Ctx{static_cast<double>(size.w), static_cast<double>(size.h), clipStep, text});
  cairo_restore(cr);
}

std::vector<std::string> librarySymbols() { return library().names(); }

bool hasSymbol(std::string_view symbol) { return library().find(symbol) != nullptr; }

bool stepsLookAlike(std::string_view symbol) {
  const auto* e = library().find(symbol);
  return !e || e->stepsAlike;
}

// Steps with equal results look the same; pictures that ignore the step all answer 0.
int lookStep(std::string_view symbol, int clipStep) {
  const auto* e = library().find(symbol);
  if (!e || e->stepsAlike) return 0;
  return e->look ? e->look(clipStep) : clipStep;
}

Fade clipFade(std::string_view symbol, int clipStep) {
  const auto* e = library().find(symbol);
  if (!e || !e->fade) return {1.0, 0.0};
  return e->fade(clipStep);
}

}  // namespace kwiba::art
