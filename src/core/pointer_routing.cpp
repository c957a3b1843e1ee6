/*
 * Finds the picture under a stage point and runs its handlers. A routed event passes from the hit
 * test to on(), which remembers the pressed picture, and then to deliver(), which picks the
 * handler by kind. A release takes a longer way: the release handler, the one-time watcher, then
 * the click if the press fell on the same picture. The table's kept mark and the handler map
 * change together, and the table reports kept pictures as they go.
 */
#include "core/pointer_routing.hpp"

#include <vector>

#include "assets/symbol_sizes.hpp"

namespace kwiba {

PointerRouting::PointerRouting(PictureTable& pictures, Automat& automat) : pictures_(pictures), automat_(automat) {
  // The table holds this callback with a bare `this`, so the routing must still exist whenever the
  // table drops a kept picture.
  pictures_.setKeeper([this](PicId pic) { handlers_.erase(pic); });
}

void PointerRouting::setHandlers(PicId pic, PointerHandlers handlers) {
  if (!pictures_.valid(pic)) return;
  pictures_.markKept(pic, handlers.any());
  if (handlers.any())
    handlers_[pic] = std::move(handlers);
  else
    handlers_.erase(pic);
}

const PointerHandlers* PointerRouting::handlers(PicId pic) const {
  if (!takesPointer(pic)) return nullptr;
  auto it = handlers_.find(pic);
  return it == handlers_.end() ? nullptr : &it->second;
}

// px, py is the parent's place on the stage, 0, 0 for a picture in the drawing order.
bool PointerRouting::hitRecursive(PicId pic, double px, double py, double x, double y, PicId& found) const {
  const Picture& p = pictures_.picture(pic);
  double ax = px + p.x, ay = py + p.y;
  // Children lie over their parent; the later child over the earlier.
  std::vector<PicId> kids;
  // Siblings are linked forwards only, so they are gathered first and then walked backwards.
  for (PicId kid = p.firstChild; kid != kNoPicture; kid = pictures_.picture(kid).nextSibling) kids.push_back(kid);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (hitRecursive(*it, ax, ay, x, y, found)) return true;
  // Tested after the children: a picture without handlers can still pass a hit on to a child.
  if (!handlers(pic)) return false;
  auto size = assets::symbolSize(symbolName(p.symbol));
  if (!size) return false;
  // The right and bottom edges lie outside: at ax 10 with width 5, x hits from 10 up to but not
  // including 15.
  if (x >= ax && x < ax + size->w && y >= ay && y < ay + size->h) {
    found = pic;
    return true;
  }
  return false;
}

PicId PointerRouting::hitTest(double x, double y) const {
  const DrawingOrder order = pictures_.order();
  for (std::size_t i = order.size(); i-- > 0;) {  // from the top
    PicId found = kNoPicture;
    if (hitRecursive(order[i], 0, 0, x, y, found)) return found;
  }
  return kNoPicture;
}

void PointerRouting::on(PicId pic, const PointerEvent& event) {
  // A press on no picture is stored too, so it replaces an older one.
  if (event.kind == PointerKind::press) pressed_ = pic;
  if (event.kind == PointerKind::release)
    release(pic, event);
  else
    deliver(pic, event);
}

// The one definition of a click: the release falls on the picture that the press fell on. Its handler
// runs after the release's handler and the release watcher.
bool PointerRouting::release(PicId pic, const PointerEvent& event) {
  // Cleared before any handler runs, so a press made from within a handler is not wiped
  // afterwards.
  const PicId pressed = std::exchange(pressed_, kNoPicture);
  deliver(pic, event);
  // The watcher is taken out before it runs, so it can set a new one for the following release.
  if (auto watcher = takeReleaseWatcher()) watcher(automat_);
  return pic != kNoPicture && pic == pressed && deliver(pic, {PointerKind::click, event.x, event.y});
}

// Goes straight to the picture without a hit test, so a picture covered by another can be clicked
// too.
bool PointerRouting::click(PicId pic) {
  const auto [x, y] = pictures_.stagePosition(pic);
  on(pic, {PointerKind::press, x, y});
  return release(pic, {PointerKind::release, x, y});
}

void PointerRouting::letGo(double x, double y) {
  // With no pressed picture the release cannot become a click, yet the release handler and the
  // watcher still run.
  pressed_ = kNoPicture;
  route({PointerKind::release, x, y});
}

bool PointerRouting::deliver(PicId pic, const PointerEvent& event) {
  const PointerHandlers* h = handlers(pic);
  if (!h) return false;
  // A handler may replace the handlers it was called from: it runs from a copy.
  auto run = [&](const auto& handler, auto&&... args) {
    if (!handler) return false;
    auto copy = handler;
    copy(automat_, args...);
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

}  // namespace kwiba
