#include "core/panel.hpp"

#include <utility>

#include "core/risk_draw.hpp"

namespace kwiba {
namespace {

// A Risk press between games sets the automatic-risk depths: the first press on either side switches
// both sides and the middle on, later presses raise their own side, a press beyond 5 switches all off.
void raiseDepth(Automat& a, double& own, double& other) {
  own += 1;
  if (own == 1 && other == 0) {
    other = 1;
    a.risiko_automatik_mitte = 1;
  }
  if (own > 5) {
    own = 0;
    other = 0;
    a.risiko_automatik_mitte = 0;
  }
}

void riskPress(Automat& a, double& own, double& other) {
  if (a.button_risiko != 0) {
    tkvClick_automatik(a);
    a.abstoppen = 1;
    a.risiko_manuell = 1;
  } else if (a.start_game == 0) {
    raiseDepth(a, own, other);
  }
}

}  // namespace

const std::array<ClickTarget, 7> kPanelButtons = {{
    {"start", "btn_st", "", "tkvClick_start", tkvClick_start},
    {"stop", "btn_sto", "", "tkvClick_stop", tkvClick_stop},
    {"risk_left", "btn_rsk_links", "", "tkvClick_risiko_links", tkvClick_risiko_links},
    {"risk_right", "btn_rsk_rechts", "", "tkvClick_risiko_rechts", tkvClick_risiko_rechts},
    {"share", "btn_tei", "", "tkvClick_teilen", tkvClick_teilen},
    {"autostart", "btn_aut", "", "tkvClick_autostart", tkvClick_autostart},
    {"menu", "menu", "button_menu", "tkvClick_menu", tkvClick_menu},
}};

void tkvClick_menu(Automat& a) {
  if (a.fenster_schliessen != 0) return;
  PicId window = a.scene.make("_fenster_menu");
  a.scene.setName(window, "_fenster_menu");
  a.scene.place(window, 70, 190);
  a.scene.add(window);
  a.fenster_schliessen = 1;
}

void tkvClick_autostart(Automat& a) { a.start_automatik = a.start_automatik == 0 ? 1 : 0; }

void tkvClick_stop(Automat& a) {
  if (a.button_stop != 1) return;
  a.stop_taste = 1;
  a.risiko_nehmen = 1;
  a.abstoppen = 1;
}

void tkvClick_start(Automat& a) {
  if (a.button_start == 0) {
    // A disabled Start steps the re-spin mode, also while a game runs.
    a.startautomatik = a.startautomatik + 1 > 3 ? 1 : a.startautomatik + 1;
    return;
  }
  a.neustart = 1;
  a.abstoppen = 1;
  a.start_abstoppen = 1;
}

void tkvClick_risiko_links(Automat& a) { riskPress(a, a.risiko_automatik_links, a.risiko_automatik_rechts); }
void tkvClick_risiko_rechts(Automat& a) { riskPress(a, a.risiko_automatik_rechts, a.risiko_automatik_links); }

void tkvClick_teilen(Automat& a) {
  if (a.button_teilen == 1) a.risiko_teilen = 1;
}

void attach_panel_handlers(Automat& a) {
  for (const ClickTarget& b : kPanelButtons) {
    PicId pic = a.scene.find(b.picture);
    if (!b.child.empty()) pic = a.scene.child(pic, b.child);
    if (pic == kNoPicture) continue;  // the script driver names a button that is missing
    PointerHandlers handlers;
    handlers.click = b.handler;
    a.pointers.setHandlers(pic, std::move(handlers));
  }
}

}  // namespace kwiba
