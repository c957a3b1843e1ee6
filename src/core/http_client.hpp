#pragma once
// The web edition's way to its server: HTTP GET of a URL whose variables are URL-encoded by the caller.
// A request is answered later, never inside get(): the platform's loop calls poll() between ticks and
// poll() hands every reply that has arrived to its callback. Nothing here blocks.

#include <functional>
#include <string>
#include <utility>

namespace kwiba {

struct HttpReply {
  bool ok = false;    // a reply with status 200 arrived
  int status = 0;     // the HTTP status; 0 when no reply arrived at all
  std::string body;   // the reply's text
  std::string error;  // why the request failed, when !ok
};

class HttpClient {
 public:
  using Done = std::function<void(const HttpReply&)>;
  virtual ~HttpClient() = default;
  virtual void get(std::string url, Done done) = 0;
  // The same, with the reply waited for up to timeoutMillis instead of the client's own timeout; a
  // client that has no timeout (a scripted server) sends it as get() does.
  virtual void getWithin(std::string url, int timeoutMillis, Done done) {
    (void)timeoutMillis;
    get(std::move(url), std::move(done));
  }
  virtual void poll() = 0;
  // For a console whose clock runs far faster than real time: blocks until every request in flight has
  // its reply or its error, at most the longest timeout among them; poll() then hands them over. A
  // client that answers without a network returns at once. The desktop app never calls it.
  virtual void awaitInFlight() {}
};

}  // namespace kwiba
