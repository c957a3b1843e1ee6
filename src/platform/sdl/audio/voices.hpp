#pragma once
// One note of a recipe played on its instrument of the synthesis library and added into a mix.

#include <vector>

#include "platform/sdl/audio/recipes.hpp"

namespace kwiba::audio {

// Adds the note, with its release, into mix (samples at rate); nothing is written past mix's end. The
// instruments need the library's sample rate set to rate and its rawwaves; a missing one throws.
void addNote(const Note& note, int rate, std::vector<double>& mix);

}  // namespace kwiba::audio
