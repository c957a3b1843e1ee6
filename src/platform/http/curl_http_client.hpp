#pragma once
// The web edition's HTTP client on libcurl's multi interface. get() only queues the transfer; poll()
// moves every transfer on as far as the sockets allow without waiting and hands each finished one to
// its callback. Only kwiba-sim, whose clock runs far ahead of real time, waits (waitIdle).

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/http_client.hpp"

namespace kwiba::http {

struct CurlHttpSettings {
  long connectTimeoutMillis = 3000;
  long transferTimeoutMillis = 5000;  // the whole request, connect included, where get() asks for no other
  std::size_t maxReplyBytes = 64 * 1024;
};

class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(CurlHttpSettings settings = {});
  ~CurlHttpClient() override;  // transfers still in flight are dropped without their callbacks
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  void get(std::string url, Done done) override;
  void getWithin(std::string url, int timeoutMillis, Done done) override;
  void poll() override;

  // Polls, sleeping on the sockets in between, until no request is in flight (true) or maxMillis have
  // passed (false). Requests that callbacks send meanwhile are waited for too.
  bool waitIdle(int maxMillis);
  std::size_t inFlight() const;
  // The longest timeout of a request in flight; 0 when none is.
  int longestTimeoutInFlight() const;

  const CurlHttpSettings& settings() const { return settings_; }

  struct Transfer;  // one request in flight

 private:
  void finish(Transfer& transfer, int result, std::vector<std::pair<Done, HttpReply>>& answered);

  CurlHttpSettings settings_;
  void* multi_;  // CURLM*, kept out of this header so that no user needs curl's
  std::vector<std::unique_ptr<Transfer>> running_;
  std::vector<std::pair<Done, HttpReply>> refused_;  // failed before they started; answered at the next poll
};

}  // namespace kwiba::http
