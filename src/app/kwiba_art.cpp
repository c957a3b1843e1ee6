// kwiba-art: renders every picture of the machine's library to PNG files, one file per picture (and per
// look of a clip whose steps differ), and a contact sheet of them all, so that the artwork can be looked at.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/clip_lengths.hpp"
#include "platform/sdl/art/art.hpp"
#include "platform/sdl/art/paint.hpp"

namespace {

using namespace kwiba;

// One picture to draw. `step` counts from 1 within a clip and is 0 for a symbol that has no clip
// length.
struct Frame {
  std::string symbol;
  int step;
};

// A clip whose steps differ gives one frame for each distinct look, and everything else gives a
// single frame. The order is the library's, with steps rising, and the sheet keeps it.
std::vector<Frame> frames() {
  std::vector<Frame> out;
  for (const auto& s : art::librarySymbols()) {
    const int length = assets::clipLength(s);
    if (length > 0 && !art::stepsLookAlike(s)) {
      // A step is kept only if lookStep names it as its own representative. If a clip of 4 steps
      // maps 1 and 2 to 1, and 3 and 4 to 3, the frames are 1 and 3.
      for (int step = 1; step <= length; ++step)
        if (art::lookStep(s, step) == step) out.push_back({s, step});  // each look once
    }
    else
      out.push_back({s, length > 0 ? 1 : 0});
  }
  return out;
}

// The symbol, with its clip step after the separator where the steps differ.
std::string fileName(const Frame& f, char separator) {
  std::string name = f.symbol;
  // The same test as in frames(), so that frames of one symbol get different names and their files
  // do not overwrite each other. A clip whose steps look alike has one frame, at step 1, and keeps
  // the bare symbol name.
  if (f.step > 0 && !art::stepsLookAlike(f.symbol)) {
    name.push_back(separator);
    name.append(std::to_string(f.step));
  }
  return name;
}

bool writePicture(const Frame& f, double scale, const std::filesystem::path& file) {
  const art::Size size = art::symbolSize(f.symbol);
  // Rounded up so that a fraction of a pixel at the edge is not cut off, and at least 1: a width
  // of 10.2 at scale 2 gives 21 pixels.
  const int w = std::max(1, static_cast<int>(std::ceil(size.w * scale)));
  const int h = std::max(1, static_cast<int>(std::ceil(size.h * scale)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  art::drawSymbol(cr, f.symbol, f.step, f.symbol == "slider_head" ? "30%" : "");
  cairo_destroy(cr);
  // A surface that could not be created carries its error into this call, so the one check covers
  // both making the surface and writing the file.
  const bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

// All pictures side by side on a dark ground, each with its name, rows filled left to right.
bool writeSheet(const std::vector<Frame>& all, const std::filesystem::path& file) {
  constexpr double kWidth = 1400, kGap = 10, kLabel = 12;
  struct Cell {
    const Frame* f;
    double x, y, w, h;
  };
  // The cells are laid out before anything is drawn, because the surface needs its height at
  // creation and the last row decides it.
  std::vector<Cell> cells;
  double x = kGap, y = kGap, rowH = 0;
  for (const auto& f : all) {
    const art::Size s = art::symbolSize(f.symbol);
    // Narrow pictures still get 60 units, to leave room for the name under them.
    const double w = std::max<double>(s.w, 60), h = s.h + kLabel;
    // A row ends where the next cell would reach into the right margin. With cells 100 wide,
    // twelve fit: the thirteenth would start at 1330 and end at 1430, past 1390, so it goes to the
    // next row.
    if (x + w > kWidth - kGap) {
      x = kGap;
      y += rowH + kGap;
      rowH = 0;
    }
    cells.push_back({&f, x, y, w, h});
    x += w + kGap;
    rowH = std::max(rowH, h);
  }
  const double height = y + rowH + kGap;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(kWidth), static_cast<int>(height));
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
  cairo_paint(cr);
  for (const auto& c : cells) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    // Each picture is drawn into a layer of its own and then laid on the sheet, so a drawing
    // operator that clears or replaces pixels acts on the layer and not on the dark ground.
    cairo_push_group(cr);
    art::drawSymbol(cr, c.f->symbol, c.f->step, c.f->symbol == "slider_head" ? "30%" : "");
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    art::paint::Text t;
    t.size = 8;
    t.bold = false;
    t.align = art::paint::Align::left;
    t.color = {0.8, 0.82, 0.9};
    art::paint::text(cr, fileName(*c.f, ' '), 0, art::symbolSize(c.f->symbol).h + 1, c.w, kLabel - 2, t);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::string(argv[1]) == "--help") {
    std::printf("usage: kwiba-art OUTDIR [SCALE]\n"
                "  writes every library picture as OUTDIR/SYMBOL.png (clip steps as SYMBOL-STEP.png)\n"
                "  and all of them on one sheet, OUTDIR/sheet.png; SCALE is pixels per stage unit (default 2)\n");
    return argc < 2 ? 2 : 0;
  }
  const std::filesystem::path dir = argv[1];
  const double scale = argc > 2 ? std::atof(argv[2]) : 2.0;
  // Written as a negation so that NaN is refused too. Text that is no number becomes 0 in atof and
  // is refused as well. The default of 2 passes, so argv[2] exists whenever the message prints it.
  if (!(scale > 0 && scale <= 16)) {
    std::fprintf(stderr, "kwiba-art: the scale must lie between 0 and 16, not %s\n", argv[2]);
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "kwiba-art: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  const auto all = frames();
  int failed = 0;
  // A failed picture is counted and the rest are still written; any failure makes the exit status
  // 1.
  for (const auto& f : all) {
    if (!writePicture(f, scale, dir / (fileName(f, '-') + ".png"))) ++failed;
  }
  if (!writeSheet(all, dir / "sheet.png")) ++failed;
  if (failed) {
    std::fprintf(stderr, "kwiba-art: %d files could not be written to %s\n", failed, dir.c_str());
    return 1;
  }
  std::printf("%zu pictures written to %s\n", all.size(), dir.c_str());
  return 0;
}
