#pragma once
// The machine's artwork, drawn in code. Every library picture is a vector drawing in stage units with
// its top-left corner at (0, 0); the renderer draws it once per window scale into a texture.

#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

namespace kwiba::art {

struct Size {
  int w, h;
};

// Sets the fonts up in the background (fontconfig reads its configuration and caches), so that it
// overlaps the opening of the window instead of holding up the first picture with text.
void prepareFonts();
// Loads the faces the artwork writes with on the calling thread, as its first text would.
void loadFonts();

// clipStep: 1..N for a clip or an animated picture, 0 for a still. text: a label the program wrote into
// the picture (the settings knob's "30%"), may be empty.
void drawSymbol(cairo_t* cr, std::string_view symbol, int clipStep, std::string_view text);
bool hasSymbol(std::string_view symbol);
// The picture's size in stage units ({0, 0} for a name the library does not hold).
Size symbolSize(std::string_view symbol);

// Every symbol the library holds, sorted.
std::vector<std::string> librarySymbols();

// Whether a picture looks the same at every clip step, so that one texture serves all of them.
bool stepsLookAlike(std::string_view symbol);
// The first clip step that looks like the given one (0 for a picture whose steps all look alike):
// steps with one look share one texture, and a clip that moves on without a change of look needs no
// new frame.
int lookStep(std::string_view symbol, int clipStep);

// A window that opens and closes over its clip steps: how opaque it is, with its children, at a step,
// and how far it stands below its place. Pictures that do not fade give 1 and 0.
struct Fade {
  double opacity;
  double dy;
};
Fade clipFade(std::string_view symbol, int clipStep);

}  // namespace kwiba::art
