/*
 * Draws the shapes, lights and text from which the pictures are put together, straight onto the
 * caller's cairo context. roundRect, ellipse and star only add a path for the caller to fill or
 * stroke. The helpers that paint use the path up, so a shape that is both filled and outlined is
 * built twice or filled with its path preserved. Text goes through a Pango layout that is measured
 * once and then scaled into its box. The functions at the end make the font map and load the fonts
 * without drawing anything.
 */
#include "platform/sdl/art/paint.hpp"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace kwiba::art::paint {

Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Up to 1 the factor multiplies the channels; above 1 its excess is the share of white mixed in.
// So 0.3 keeps 30 percent of the colour, 1.55 goes 55 percent of the way to white, and 2 or more
// is white.
Rgb shade(Rgb c, double factor) {
  if (factor <= 1) return {c.r * factor, c.g * factor, c.b * factor};
  return mix(c, {1, 1, 1}, std::min(1.0, factor - 1));
}

void color(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius above half the shorter side would make the corner arcs overlap, and a negative one is
  // no radius at all, so both are clamped.
  r = std::max(0.0, std::min({r, w / 2, h / 2}));
  // Without a new sub-path cairo would draw a line from the current point to the first arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The path keeps its shape when the matrix is restored, and a later stroke gets an even width
  // instead of one stretched by rx and ry. Both radii must be nonzero, since cairo rejects a scale
  // of zero.
  cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 2 * points; ++i) {
    // The corners alternate between the two radii, starting straight up. Five points make ten
    // corners, 36 degrees apart.
    double a = -M_PI / 2 + i * M_PI / points;
    double r = (i % 2 == 0) ? outer : inner;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void glow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, Rgb c, double alpha) {
  constexpr int kLayers = 8;
  for (int i = kLayers; i >= 1; --i) {
    double s = spread * i / kLayers;
    double a = alpha * (1.0 - static_cast<double>(i) / (kLayers + 1)) / kLayers * 2.2;
    roundRect(cr, x - s, y - s, w + 2 * s, h + 2 * s, r + s);
    color(cr, c, a);
    cairo_fill(cr);
  }
}

void light(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Drawing a unit circle under this scale stretches gradient and outline alike into an ellipse.
  // The arc adds to whatever path is open, so callers come here with none.
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// The stroke is centred on the rectangle, so half of width lies outside the given box.
void chromeFrame(cairo_t* cr, double x, double y, double w, double h, double r, double width) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w * 0.35, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0.0, 0.95, 0.95, 0.98);
  cairo_pattern_add_color_stop_rgb(p, 0.25, 0.55, 0.56, 0.62);
  cairo_pattern_add_color_stop_rgb(p, 0.5, 0.92, 0.92, 0.95);
  cairo_pattern_add_color_stop_rgb(p, 0.75, 0.40, 0.41, 0.47);
  cairo_pattern_add_color_stop_rgb(p, 1.0, 0.80, 0.80, 0.86);
  roundRect(cr, x, y, w, h, r);
  cairo_set_source(cr, p);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
}

void lampBody(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c, bool lit) {
  if (lit) {
    // The halo reaches 18 percent of the shorter side, at most 5 units: 3.6 on a glass 20 high, 5
    // on one 34 high. It goes beyond the given box, so the picture needs room around the glass.
    glow(cr, x, y, w, h, r, std::min(5.0, std::min(w, h) * 0.18), c, 0.55);
    roundRect(cr, x, y, w, h, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    Rgb top = shade(c, 1.55), mid = shade(c, 1.12), bot = shade(c, 0.82);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bot.r, bot.g, bot.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    light(cr, x + w / 2, y + h / 2, w * 0.48, h * 0.55, {1, 1, 0.92}, 0.55);
    // The inset is half the line width, which puts the rim's outer edge on the edge of the glass.
    roundRect(cr, x + 0.6, y + 0.6, w - 1.2, h - 1.2, r);
    color(cr, shade(c, 1.7), 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  } else {
    roundRect(cr, x, y, w, h, r);
    fillVertical(cr, y, y + h, shade(c, 0.30), shade(c, 0.13));
    roundRect(cr, x + 0.6, y + 0.6, w - 1.2, h - 1.2, r);
    color(cr, shade(c, 0.42), 1);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  // the glass: a highlight over the upper half
  roundRect(cr, x + 2, y + 1.5, w - 4, h * 0.42, std::max(0.0, r - 1.5));
  // The gradient spans exactly the height of the highlight and ends at zero alpha, so no lower
  // edge shows.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y + 1.5, 0, y + 1.5 + h * 0.42);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, lit ? 0.38 : 0.10);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

namespace {

// The face of every text the artwork writes.
PangoFontDescription* fontDescription(bool mono, bool bold, double size) {
  PangoFontDescription* fd = pango_font_description_new();
  pango_font_description_set_family(fd, mono ? "DejaVu Sans Mono" : "DejaVu Sans");
  pango_font_description_set_weight(fd, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // An absolute size is in device units and not in points, so the font resolution does not change
  // it. The caller frees the description.
  pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
  return fd;
}

PangoLayout* makeLayout(cairo_t* cr, std::string_view s, const Text& t) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  cairo_font_options_t* fo = cairo_font_options_create();
  // Hinted metrics would round the letter widths for the unscaled size, and those would no longer
  // fit once text scales the layout.
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
  cairo_font_options_destroy(fo);
  // The layout already exists when its context changes, so it has to be told to drop what it
  // worked out before.
  pango_layout_context_changed(layout);

  PangoFontDescription* fd = fontDescription(t.mono, t.bold, t.size);
  pango_layout_set_font_description(layout, fd);
  pango_font_description_free(fd);
  pango_layout_set_alignment(layout, t.align == Align::left    ? PANGO_ALIGN_LEFT
                                     : t.align == Align::right ? PANGO_ALIGN_RIGHT
                                                               : PANGO_ALIGN_CENTER);
  if (t.letterSpacing != 0) {
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(static_cast<int>(t.letterSpacing * PANGO_SCALE)));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
  }
  // The negative spacing moves lines closer together by 12 percent of the size.
  pango_layout_set_spacing(layout, static_cast<int>(-t.size * 0.12 * PANGO_SCALE));
  // The length is passed because a string_view need not end in a zero.
  pango_layout_set_text(layout, s.data(), static_cast<int>(s.size()));
  return layout;
}

}  // namespace

void text(cairo_t* cr, std::string_view s, double x, double y, double w, double h, const Text& t) {
  if (s.empty()) return;
  PangoLayout* layout = makeLayout(cr, s, t);
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  // Width is measured on the logical box, so side bearings and spaces count, but height on the
  // ink, so the visible letters are what gets centred.
  const double lw = logical.width / static_cast<double>(PANGO_SCALE) * t.squeeze;
  const double inkTop = ink.y / static_cast<double>(PANGO_SCALE);
  const double inkH = ink.height / static_cast<double>(PANGO_SCALE);
  double fit = 1.0;
  // Text is only ever shrunk. A layout 100 wide with squeeze 0.92 measures 92; in a box 69 wide
  // fit becomes 0.75, so sx is 0.69 and sy 0.75.
  if (lw > w && lw > 0) fit = w / lw;
  if (inkH * fit > h && inkH > 0) fit = std::min(fit, h / inkH);
  const double sx = fit * t.squeeze, sy = fit;
  double left = x;
  if (t.align == Align::center) left = x + (w - lw * fit) / 2;
  if (t.align == Align::right) left = x + w - lw * fit;
  left -= logical.x / static_cast<double>(PANGO_SCALE) * sx;
  const double top = y + (h - inkH * sy) / 2 - inkTop * sy;

  // Saves the context and leaves it open, so each use needs its own cairo_restore. The new path
  // after it clears the current point, which makes the layout start at this origin.
  auto place = [&](double dx, double dy) {
    cairo_save(cr);
    cairo_translate(cr, left + dx, top + dy);
    cairo_scale(cr, sx, sy);
  };
  // The layout keeps the metrics it was measured with; updating it to the scaled context would undo the
  // condensing scale.
  if (t.shadow > 0) {
    place(t.shadow * 0.7, t.shadow);
    cairo_new_path(cr);
    pango_cairo_layout_path(cr, layout);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55 * t.alpha);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  if (t.outline > 0) {
    place(0, 0);
    cairo_new_path(cr);
    pango_cairo_layout_path(cr, layout);
    color(cr, t.outlineColor, t.alpha);
    // Half of the stroke falls inside the letters and is covered by the fill below, hence the
    // doubling. Dividing by fit undoes the shrinking, so the outline keeps its width in small
    // text.
    cairo_set_line_width(cr, 2 * t.outline / fit);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  place(0, 0);
  cairo_new_path(cr);
  pango_cairo_layout_path(cr, layout);
  color(cr, t.color, t.alpha);
  cairo_fill(cr);
  cairo_restore(cr);
  g_object_unref(layout);
}

}  // namespace kwiba::art::paint

namespace kwiba::art {

// Pango's font map starts fontconfig's set-up on a thread of its own when it is made; the font map is
// the calling thread's, the one that draws the artwork later.
void prepareFonts() { pango_cairo_font_map_get_default(); }

// Loads the four pairs of family and weight that fontDescription can give. The fonts are released
// at once, as the point is the loading itself; a font that cannot be loaded is passed over.
void loadFonts() {
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoContext* context = pango_font_map_create_context(map);
  for (bool mono : {false, true})
    for (bool bold : {false, true}) {
      PangoFontDescription* fd = paint::fontDescription(mono, bold, 12);
      if (PangoFont* font = pango_font_map_load_font(map, context, fd)) g_object_unref(font);
      pango_font_description_free(fd);
    }
  g_object_unref(context);
}

}  // namespace kwiba::art
