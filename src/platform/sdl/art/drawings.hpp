#pragma once
// Pictures drawn into pixels, many at once: the first frame needs a hundred of them, which one thread
// draws in tens of milliseconds. Threads of their own draw them beside the caller, each with its own
// fonts (pango's font map belongs to one thread), set up at the start so that the first batch does not
// wait for them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kwiba::art {

// A library picture at a size in pixels (it fills them, stretched where the proportions differ).
struct DrawingOrder {
  std::string symbol;
  int clipStep = 0;
  std::string text;
  int w = 1, h = 1;
};

// Straight (not premultiplied) ARGB pixels, row by row, as SDL's blending wants them.
struct Drawing {
  std::vector<std::uint32_t> pixels;
  int w = 0, h = 0;
};

Drawing drawPicture(const DrawingOrder& order);
// Draws the orders on the drawing threads and the caller's; drawn(index of the order, its drawing) is
// called on the caller's thread as they are done, in no set order, while the others are drawn on.
void drawPictures(const std::vector<DrawingOrder>& orders, const std::function<void(std::size_t, Drawing&)>& drawn);
// Starts the drawing threads (the first batch starts them otherwise), so that their fonts are ready by
// then.
void startDrawingThreads();

}  // namespace kwiba::art
