#pragma once
// A stand-in for the web edition's server in tests: it records every request and answers them in
// order from replies the test queued, one reply a request, when polled.

#include <deque>
#include <string>
#include <vector>

#include "engine/http_client.hpp"

namespace kwiba::headless {

class ScriptedHttp final : public HttpClient {
 public:
  void queueReply(HttpReply reply) { replies_.push_back(std::move(reply)); }
  void get(std::string url, Done done) override;
  // Answers the waiting requests, oldest first, while replies are queued; the rest wait on.
  void poll() override {
    if (!waiting_.empty() && !replies_.empty()) answer();
  }

  // Every URL asked for, in order, answered or not.
  const std::vector<std::string>& requests() const { return requests_; }
  std::size_t waiting() const { return waiting_.size(); }

 private:
  void answer();

  std::vector<std::string> requests_;
  std::deque<Done> waiting_;
  std::deque<HttpReply> replies_;
};

}  // namespace kwiba::headless
