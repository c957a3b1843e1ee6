#pragma once
// The web edition's way to a real server for the apps: the libcurl client where the build has it.

#include <memory>

#include "core/http_client.hpp"

#if KWIBA_CURL_CLIENT
#include "platform/http/curl_http_client.hpp"
#endif

namespace kwiba::app {

#if KWIBA_CURL_CLIENT
// The libcurl client, on which a console also waits for the replies in flight.
class ServerClient final : public HttpClient {
 public:
  void get(std::string url, Done done) override { curl_.get(std::move(url), std::move(done)); }
  void getWithin(std::string url, int timeoutMillis, Done done) override {
    curl_.getWithin(std::move(url), timeoutMillis, std::move(done));
  }
  void poll() override { curl_.poll(); }
  void awaitInFlight() override { curl_.waitIdle(curl_.longestTimeoutInFlight()); }

 private:
  http::CurlHttpClient curl_;
};

inline std::unique_ptr<HttpClient> webServerClient() { return std::make_unique<ServerClient>(); }
#else
// This build has no transport for the web edition.
inline std::unique_ptr<HttpClient> webServerClient() { return nullptr; }
#endif

}  // namespace kwiba::app
