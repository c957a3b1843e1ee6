/*
 * Builds the machine around its step program and carries out its sounds, warnings and percent
 * rolls.
 */
#include "core/automat.hpp"

#include <cmath>
#include <cstdio>

#include "core/placement.hpp"

namespace kwiba {

// services_ is declared before runner_, so it is ready when the runner is given its clock.
Automat::Automat(const Program& program, Services services)
    : scene(program.clipClasses(), {this, this}), services_(services), runner_(program, *this, services_.clock) {
  place_artwork(scene);
}

void Automat::makeSoundPairs() {
  for (auto& pair : soundPairs) pair = SoundPair{true, 0.9};
}

void Automat::playTimes(assets::Sound sound, int times) {
  const SoundPair& pair = soundPairs[static_cast<std::size_t>(sound)];
  // A pair that makeSoundPairs has not yet made stays silent.
  if (pair.made) services_.sounds.play(static_cast<int>(sound), times, pair.volume);
}

void Automat::warn(std::string_view phase, const std::string& message) {
  ++warnings_;
  std::fprintf(stderr, "kwiba: %.*s: %s\n", static_cast<int>(phase.size()), phase.data(), message.c_str());
}

// A draw of 0.004 gives 0, 0.006 gives 1 and 0.996 gives 100.
int Automat::percentRoll() { return static_cast<int>(std::floor(random() * 100 + 0.5)); }

}  // namespace kwiba
