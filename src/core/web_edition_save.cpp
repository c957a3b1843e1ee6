// The web edition's save: step 20 starts the 5000 ms timer, and every save sends the whole state as it
// stood at the last bookkeeping pass, so that a save within a win sequence never carries half a win.

#include <charconv>
#include <string>

#include "core/install.hpp"
#include "core/url_encoding.hpp"
#include "core/web_edition.hpp"

namespace kwiba {
namespace {

// Shortest decimal text that reads back as the same number.
std::string decimal(double value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

struct SaveVariable {
  std::string_view name;
  std::string (*value)(const State&);
};

// The variables in the order they are sent; the `sending` that closes a save comes with every save.
const SaveVariable kSaveVariables[] = {
    {"kundenid", [](const State& s) { return s.kundenid.value_or(""); }},
    {"coins", [](const State& s) { return decimal(s.coinsValue()); }},
    {"d1", [](const State& s) { return decimal(s.spiele); }},
    {"d2", [](const State& s) { return decimal(s.sonderspieleValue()); }},
    {"d3", [](const State& s) { return decimal(s.vol); }},
    {"d4", [](const State& s) { return std::to_string(s.auszahlquote); }},
    {"d5", [](const State& s) { return decimal(s.muenzspeicherValue()); }},
    {"d6", [](const State& s) { return s.ver; }},
    {"d7", [](const State& s) { return std::to_string(s.ultra_sonderspiele); }},
    {"d8", [](const State& s) { return std::to_string(s.jackpot_L); }},
    {"d9", [](const State& s) { return std::to_string(s.jackpot_R); }},
    {"d10", [](const State& s) { return std::to_string(s.kwiba_risk); }},
    {"d11", [](const State& s) { return std::to_string(s.bonus_links_aktiv); }},
    {"d12", [](const State& s) { return std::to_string(s.bonus_rechts_aktiv); }},
    {"sending", [](const State&) { return std::string("ok"); }},
};

void web_save_timer(Automat& a) {
  if (a.io > 1) return;
  take_save_state(a);
  a.startTimer(kSaveIntervalMillis, spiel_speichern);
  a.tmp = 12;
}

}  // namespace

void take_save_state(Automat& a) {
  auto& state = a.web.saveState;
  state.resize(std::size(kSaveVariables));
  for (std::size_t i = 0; i < state.size(); ++i) {
    state[i].first = kSaveVariables[i].name;
    state[i].second = kSaveVariables[i].value(a);
  }
}

void spiel_speichern(Automat& a) {
  if (a.link.empty() || a.web.saveState.empty()) return;
  // Nothing waits for the reply: the next save sends the whole state again.
  a.services().http.get(a.link + "?" + web::encodeQuery(a.web.saveState), [](const HttpReply&) {});
}

void install_web_edition_save(Program& p) { p.phase("web_save_timer", 20).at(0, web_save_timer); }

}  // namespace kwiba
