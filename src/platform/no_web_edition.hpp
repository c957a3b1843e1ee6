#pragma once
// The HTTP client of a build without the web edition: every request is answered, at the next poll,
// with an error that says so.

#include <utility>
#include <vector>

#include "engine/http_client.hpp"

namespace kwiba {

class NoWebEdition final : public HttpClient {
 public:
  void get(std::string, Done done) override { waiting_.push_back(std::move(done)); }
  void poll() override {
    std::vector<Done> answered;
    answered.swap(waiting_);
    for (Done& done : answered)
      if (done) done(HttpReply{false, 0, {}, "the web edition is not part of this build"});
  }

 private:
  std::vector<Done> waiting_;
};

}  // namespace kwiba
