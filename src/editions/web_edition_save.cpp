// The web edition's save: step 20 starts the 5000 ms timer, and every save sends the whole state as it
// stood at the last bookkeeping pass, so that a save within a win sequence never carries half a win.

#include <string>

#include "editions/decimal_text.hpp"
#include "editions/install_editions.hpp"
#include "editions/saved_fields.hpp"
#include "editions/web_edition.hpp"
#include "engine/url_encoding.hpp"

namespace kwiba {
namespace {

void web_save_timer(Automat& a) {
  if (a.io > 1) return;
  take_save_state(a);
  a.startTimer(kSaveIntervalMillis, spiel_speichern);
  a.tmp = 12;
}

}  // namespace

void take_save_state(Automat& a) {
  auto& state = a.web.saveState;
  state.assign(savedFields().size(), {});
  for (const SavedField& f : savedFields())
    state[static_cast<std::size_t>(f.savePlace)] = {
        f.variable, f.kind == SavedKind::text ? savedText(a, f) : roundTripDecimal(savedNumber(a, f))};
  // The `sending` that closes a save comes with every save.
  state.emplace_back("sending", "ok");
}

void spiel_speichern(Automat& a) {
  if (a.link.empty() || a.web.saveState.empty()) return;
  // Nothing waits for the reply: the next save sends the whole state again.
  a.services().http.get(a.link + "?" + web::encodeQuery(a.web.saveState), [](const HttpReply&) {});
}

void install_web_edition_save(Program& p) { p.phase("web_save_timer", 20).at(0, web_save_timer); }

}  // namespace kwiba
