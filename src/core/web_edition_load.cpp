// The web edition's load, steps 9 to 16: a load request a pass, the status in the loading window, and
// the check that retries, fails at the 41st time or lets play run on.

#include <memory>
#include <string>

#include "core/constants.hpp"
#include "core/install.hpp"
#include "core/url_encoding.hpp"
#include "core/web_build.hpp"
#include "core/web_edition.hpp"

namespace kwiba {
namespace {

constexpr int kRequestStep = 9;  // web_load_request, where each pass begins
constexpr int kPassTicks = 6;     // steps 9 to 15, a request each
constexpr int kLastRetry = 40;

// A load request waits for its reply far beyond the whole load, so that a server that never answers
// ends the load at the 41st check, with the failure window, and not with a timeout of its own. A save
// keeps the client's own timeout.
constexpr int kLoadRequestTimeoutMillis = 30000;
static_assert(kLoadRequestTimeoutMillis > 2 * (kLastRetry + 1) * kPassTicks * kMillisPerTick);

bool web(const Automat& a) { return a.io <= 1; }

// A request that the server refused (a 4xx status) says so, with the reason that the server gives in
// its variable `fehler`; the loading window shows the one text for every failure.
std::string failureOf(const HttpReply& reply) {
  if (reply.status < 400 || reply.status >= 500)
    return reply.error.empty() ? "status " + std::to_string(reply.status) : reply.error;
  std::string why = "the server refused it with HTTP status " + std::to_string(reply.status);
  if (const auto variables = web::decodeVariables(reply.body))
    for (const auto& [name, value] : *variables)
      if (name == "fehler" && !value.empty()) return why + ": " + oneLine(value);
  return why;
}

void onLoadReply(Automat& a, const HttpReply& reply) {
  if (!reply.ok) {
    handleLoadError(a, failureOf(reply));
  } else if (reply.body.size() > kMaxReplyBytes) {
    handleLoadError(a, "a reply of " + std::to_string(reply.body.size()) + " bytes, more than " +
                           std::to_string(kMaxReplyBytes));
  } else {
    handleLoadSuccessful(a, reply.body);
  }
}

void web_load_request(Automat& a) {
  if (!web(a)) return;
  if (!a.kundenid || a.kundenid->empty()) a.kundenid = std::string(web::kDefaultKundenid);
  // Without a usable server there is nothing to ask: the load fails at once.
  if (a.link.empty()) {
    show_load_failure(a);
    return;
  }
  if (!a.web.self) a.web.self = std::make_shared<Automat*>(&a);
  const web::Variable query[] = {{"kundenid", *a.kundenid}};
  std::weak_ptr<Automat*> machine = a.web.self;
  a.services().http.getWithin(a.link + "?" + web::encodeQuery(query), kLoadRequestTimeoutMillis,
                              [machine](const HttpReply& reply) {
                                if (auto m = machine.lock()) onLoadReply(**m, reply);
                              });
}

void web_load_status(Automat& a) {
  if (!web(a)) return;
  if (a.ok_2 != "ok")
    a.pu += '.';
  else
    a.pu.clear();
  set_window_text(a, "fenster_laden", "text_laden",
                  "Spieldaten = " + a.ok_2 + a.pu + "\nKunden ID = " + a.kundenid.value_or("") + "\n");
}

void web_load_retry(Automat& a) {
  if (!web(a)) return;
  if (a.ok_2 == "ok") {
    a.web.loadAccepted = true;
    return;
  }
  if (++a.fehler_laden > kLastRetry)
    show_load_failure(a);
  else
    a.jump(kRequestStep);
}

}  // namespace

std::string oneLine(std::string_view text) {
  std::string out;
  for (unsigned char c : text.substr(0, 200)) out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
  return out;
}

void handleLoadError(Automat& a, std::string_view why) {
  // The requests of the passes before are still in flight: against a server that never answers they
  // time out one after the other, and the first has said all there is to say.
  if (a.web.loadAccepted || a.web.loadFailed) return;
  a.web.loadFailed = true;
  a.warn("handleLoadError", "the load request failed: " + std::string(why));
  set_window_text(a, "fenster_laden", "text_laden", kServerUnreachableText);
  a.halt();
}

void install_web_edition_load(Program& p) {
  p.phase("web_load_request", kRequestStep).at(0, web_load_request);
  p.phase("web_load_status", 14).at(0, web_load_status);
  p.phase("web_load_retry", 15).at(0, web_load_retry);
  p.phase("web_load_status", 16).at(0, web_load_status);
}

}  // namespace kwiba
