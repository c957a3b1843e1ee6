#pragma once
// The recipes of the machine's 42 sounds: notes on the synthesis library's instruments, each sound as
// long as the phase that plays it (25 ticks a second) and levelled by its family.

#include <string_view>
#include <vector>

namespace kwiba::audio {

// The instruments a note can be played on.
enum class Voice {
  tube_bell,   // FM bell
  e_piano,     // FM electric piano, soft and round
  vibraphone,  // modal bar
  marimba,     // modal bar, darker
  agogo,       // modal bar, metallic: the coin
  wood,        // modal bar, a knock
  saw,         // band-limited saw through a low-pass
  square,      // band-limited square
  sine,
  noise,       // white noise through a band-pass at the note's frequency
};

// A note from `at` for `dur` seconds, its frequency gliding from f0 to f1 (Hz), at amplitude 0..1.
struct Note {
  double at, dur;
  Voice voice;
  double f0, f1;
  double amp;
};

// How loud a sound plays against the others, loudest first.
enum class Family { top_win, feature, rung, coin };

struct Recipe {
  double length;  // seconds
  Family family;
  double reverb;  // share of the reverb in the mix, 0..1
  std::vector<Note> notes;
};

// The recipe of a library sound; an empty one (no notes) for an unknown name.
Recipe recipe(std::string_view name);

}  // namespace kwiba::audio
