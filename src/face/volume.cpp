// The volume setting acts as the master volume of every sound.

#include "engine/automat.hpp"
#include "face/install_face.hpp"

namespace kwiba {

void install_volume(Program& p) {
  p.clip("volume_17", 1, [](Automat& a, ClipId) { a.setMasterVolume(a.vol / 50); });
}

}  // namespace kwiba
