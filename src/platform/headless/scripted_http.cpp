#include "platform/headless/scripted_http.hpp"

namespace kwiba::headless {

void ScriptedHttp::get(std::string url, Done done) {
  requests_.push_back(std::move(url));
  waiting_.push_back(std::move(done));
}

void ScriptedHttp::answer() {
  // A callback may ask again: that request waits for the next poll, as over a network.
  for (std::size_t n = waiting_.size(); n > 0 && !replies_.empty(); --n) {
    Done done = std::move(waiting_.front());
    waiting_.pop_front();
    HttpReply reply = std::move(replies_.front());
    replies_.pop_front();
    if (done) done(reply);
  }
}

}  // namespace kwiba::headless
