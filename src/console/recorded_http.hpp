#pragma once
// The console's way to the web edition's server: whatever client it is, every URL asked for is kept
// for the script's `requests`.

#include <string>
#include <utility>
#include <vector>

#include "core/http_client.hpp"

namespace kwiba {

class RecordedHttp final : public HttpClient {
 public:
  explicit RecordedHttp(HttpClient& server) : server_(server) {}
  void get(std::string url, Done done) override {
    sent_.push_back(url);
    server_.get(std::move(url), std::move(done));
  }
  void getWithin(std::string url, int timeoutMillis, Done done) override {
    sent_.push_back(url);
    server_.getWithin(std::move(url), timeoutMillis, std::move(done));
  }
  void poll() override { server_.poll(); }
  void awaitInFlight() override { server_.awaitInFlight(); }
  // The URLs asked for since the last take, in order.
  std::vector<std::string> take() { return std::exchange(sent_, {}); }

 private:
  HttpClient& server_;
  std::vector<std::string> sent_;
};

}  // namespace kwiba
