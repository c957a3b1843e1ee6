#include "core/automat.hpp"

#include <cmath>
#include <cstdio>

#include "core/placement.hpp"

namespace kwiba {

Automat::Automat(const Program& program, Services services)
    : scene(program.clipClasses(), {this, this}), services_(services), runner_(program, *this, services_.clock) {
  place_artwork(scene);
}

void Automat::makeSoundPairs() {
  for (auto& pair : soundPairs) pair = SoundPair{true, 0.9};
}

void Automat::playTimes(assets::Sound sound, int times) {
  const SoundPair& pair = soundPairs[static_cast<std::size_t>(sound)];
  if (pair.made) services_.sounds.play(static_cast<int>(sound), times, pair.volume);
}

void Automat::warn(std::string_view phase, const std::string& message) {
  ++warnings_;
  std::fprintf(stderr, "kwiba: %.*s: %s\n", static_cast<int>(phase.size()), phase.data(), message.c_str());
}

int Automat::percentRoll() { return static_cast<int>(std::floor(random() * 100 + 0.5)); }

bool Automat::deliver(PicId pic, const PointerEvent& event) {
  const PointerHandlers* h = scene.handlers(pic);
  if (!h) return false;
  // A handler may replace the handlers it was called from: it runs from a copy.
  auto run = [&](const auto& handler, auto&&... args) {
    if (!handler) return false;
    auto copy = handler;
    copy(*this, args...);
    return true;
  };
  switch (event.kind) {
    case PointerKind::click: return run(h->click);
    case PointerKind::press: return run(h->press, event);
    case PointerKind::release: return run(h->release, event);
    case PointerKind::move: return run(h->move, event);
  }
  return false;
}

void Automat::pointer(const PointerEvent& event) {
  PicId pic = scene.hitTest(event.x, event.y);
  if (pic != kNoPicture) deliver(pic, event);
  if (event.kind == PointerKind::release)
    if (auto watcher = scene.takeReleaseWatcher()) watcher(*this);
}

}  // namespace kwiba
