#pragma once
// The pointer on the machine front: the handlers of pictures, the hit test that finds the picture under
// a stage point, the watcher of the next release, and the click.

#include <functional>
#include <unordered_map>
#include <utility>

#include "core/picture_table.hpp"

namespace kwiba {

class Automat;

enum class PointerKind { click, press, release, move };

struct PointerEvent {
  PointerKind kind;
  double x, y;  // stage units
};

// What a picture does with the pointer. Unset handlers leave the event to nobody.
struct PointerHandlers {
  std::function<void(Automat&)> click;
  std::function<void(Automat&, const PointerEvent&)> press, release, move;
  bool any() const { return click || press || release || move; }
};

class PointerRouting {
 public:
  // The handlers of a picture go with it.
  PointerRouting(PictureTable& pictures, Automat& automat);
  PointerRouting(const PointerRouting&) = delete;
  PointerRouting& operator=(const PointerRouting&) = delete;

  void setHandlers(PicId pic, PointerHandlers handlers);
  const PointerHandlers* handlers(PicId pic) const;
  bool takesPointer(PicId pic) const { return pictures_.valid(pic) && pictures_.picture(pic).kept; }
  // The topmost picture under the point that takes pointer events.
  PicId hitTest(double x, double y) const;
  // Called once at the next release, wherever it happens (a drag must end even off its pictures).
  void watchRelease(std::function<void(Automat&)> watcher) { releaseWatcher_ = std::move(watcher); }
  std::function<void(Automat&)> takeReleaseWatcher() { return std::exchange(releaseWatcher_, {}); }

  // A press, release or move at a stage point, to the picture the hit test finds there.
  void route(const PointerEvent& event) { on(hitTest(event.x, event.y), event); }
  // The same on a picture known by name rather than by place (kNoPicture: on none).
  void on(PicId pic, const PointerEvent& event);
  // A press and a release on the picture, as the pointer gives a click: whether its click handler ran.
  bool click(PicId pic);
  // The pointer lost while pressed (the window lost it): a release at the point, and no click.
  void letGo(double x, double y);
  // The event to the picture's handler of its kind: whether the picture has one.
  bool deliver(PicId pic, const PointerEvent& event);

 private:
  bool release(PicId pic, const PointerEvent& event);
  bool hitRecursive(PicId pic, double px, double py, double x, double y, PicId& found) const;

  PictureTable& pictures_;
  Automat& automat_;
  std::unordered_map<PicId, PointerHandlers> handlers_;
  std::function<void(Automat&)> releaseWatcher_;
  PicId pressed_ = kNoPicture;  // the picture the last press fell on, until the release
};

}  // namespace kwiba
