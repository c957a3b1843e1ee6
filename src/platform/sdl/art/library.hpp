#pragma once
// The table of library pictures: each symbol name with the code that draws it.

#include <cairo.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/art/art.hpp"

namespace kwiba::art {

struct Ctx {
  double w, h;            // the picture's size in stage units
  int step;               // clip step, 0 for a still
  std::string_view text;  // a label the program wrote into it
};

using Drawer = std::function<void(cairo_t*, const Ctx&)>;

class Library {
 public:
  // stepsAlike: the drawing ignores the clip step.
  void add(std::string name, Drawer draw, bool stepsAlike = true);
  void addFade(std::string name, std::function<Fade(int)> fade);
  void addLook(std::string name, std::function<int(int)> look);

  struct Entry {
    Drawer draw;
    bool stepsAlike;
    std::function<Fade(int)> fade;
    std::function<int(int)> look;  // the first step with the same look; none: every step its own
  };
  const Entry* find(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::unordered_map<std::string, Entry> entries_;
};

// Each family of artwork adds its pictures.
void addFace(Library& lib);
void addLamps(Library& lib);
void addReels(Library& lib);
void addDigits(Library& lib);
void addButtons(Library& lib);
void addPictureSets(Library& lib);
void addWindows(Library& lib);
void addWebWindows(Library& lib);

}  // namespace kwiba::art
