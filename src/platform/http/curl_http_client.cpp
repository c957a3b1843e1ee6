/*
 * Runs HTTP GET requests side by side on one libcurl multi handle, on the caller's own thread. A
 * request is either set up as a transfer and kept in running_, or, if libcurl cannot start it, put
 * into refused_ with its error. poll() drives the transfers, turns finished ones into replies and
 * calls the callbacks for both lists, so a callback never runs inside get(). Nothing moves between
 * polls, so the owner has to keep polling.
 */
#include "platform/http/curl_http_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <utility>

namespace kwiba::http {

// Lives on the heap because libcurl holds pointers to it and to errorText, which must stay valid
// while running_ grows or shifts.
struct CurlHttpClient::Transfer {
  CURL* easy = nullptr;
  Done done;
  std::string body;
  std::size_t limit = 0;
  long timeoutMillis = 0;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }
};

namespace {

CURLM* asMulti(void* multi) { return static_cast<CURLM*>(multi); }

std::size_t takeBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<CurlHttpClient::Transfer*>(user);
  const std::size_t bytes = size * count;
  // Catches a reply that did not announce its size: with a limit of 65536, 60000 bytes held and
  // 8000 arriving, the new bytes are not stored. The flag lets finish() tell this from other write
  // errors.
  if (transfer->body.size() + bytes > transfer->limit) {
    transfer->tooLarge = true;
    return 0;  // curl ends the transfer with a write error
  }
  transfer->body.append(data, bytes);
  return bytes;
}

HttpReply failure(std::string error) {
  HttpReply reply;
  reply.error = std::move(error);
  return reply;
}

}  // namespace

CurlHttpClient::CurlHttpClient(CurlHttpSettings settings) : settings_(settings) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
}

// Each easy handle leaves the multi handle before running_.clear() frees it, and the multi handle
// goes last, the order libcurl asks for.
CurlHttpClient::~CurlHttpClient() {
  for (auto& transfer : running_) curl_multi_remove_handle(asMulti(multi_), transfer->easy);
  running_.clear();
  if (multi_) curl_multi_cleanup(asMulti(multi_));
}

void CurlHttpClient::get(std::string url, Done done) {
  getWithin(std::move(url), static_cast<int>(settings_.transferTimeoutMillis), std::move(done));
}

void CurlHttpClient::getWithin(std::string url, int timeoutMillis, Done done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->done = std::move(done);
  transfer->limit = settings_.maxReplyBytes;
  transfer->timeoutMillis = timeoutMillis;
  // Without a multi handle no easy handle is made, so both failures take the same path and the
  // callback still gets its answer at a poll.
  transfer->easy = multi_ ? curl_easy_init() : nullptr;
  if (!transfer->easy) {
    refused_.emplace_back(std::move(transfer->done), failure("the HTTP client could not be set up"));
    return;
  }
  CURL* easy = transfer->easy;
  // libcurl copies the URL, so the local string may end with this call.
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, settings_.connectTimeoutMillis);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, transfer->timeoutMillis);
  // A reply that announces its size is turned away before any of it is read.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.maxReplyBytes));
  // A proxy from the environment never stands between the machine and a server on its own host.
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, takeBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  if (curl_multi_add_handle(asMulti(multi_), easy) != CURLM_OK) {
    refused_.emplace_back(std::move(transfer->done), failure("the request could not be started"));
    return;
  }
  running_.push_back(std::move(transfer));
}

void CurlHttpClient::finish(Transfer& transfer, int result, std::vector<std::pair<Done, HttpReply>>& answered) {
  HttpReply reply;
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  reply.status = static_cast<int>(status);
  const auto code = static_cast<CURLcode>(result);
  if (code == CURLE_OK) {
    // Only 200 counts as success. A redirect is not followed and ends as an error with its status,
    // its body still handed over.
    reply.ok = status == 200;
    reply.body = std::move(transfer.body);
    if (!reply.ok) reply.error = "the server answered with HTTP status " + std::to_string(status);
  } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    reply.error = "the reply is larger than " + std::to_string(settings_.maxReplyBytes) + " bytes";
  } else {
    reply.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
  }
  answered.emplace_back(std::move(transfer.done), std::move(reply));
}

void CurlHttpClient::poll() {
  std::vector<std::pair<Done, HttpReply>> answered;
  // Taken out by swap, so a request refused during a callback waits for the next poll instead of
  // changing the list being walked.
  answered.swap(refused_);
  if (multi_ && !running_.empty()) {
    int active = 0;
    curl_multi_poll(asMulti(multi_), nullptr, 0, 0, nullptr);
    curl_multi_perform(asMulti(multi_), &active);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(asMulti(multi_), &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(running_.begin(), running_.end(),
                             [&](const auto& t) { return t->easy == message->easy_handle; });
      if (it == running_.end()) continue;
      const CURLcode result = message->data.result;  // the message dies with the handle's removal
      curl_multi_remove_handle(asMulti(multi_), (*it)->easy);
      finish(**it, result, answered);
      running_.erase(it);
    }
  }
  // Callbacks run last: one may send the next request.
  for (auto& [done, reply] : answered)
    if (done) done(reply);
}

bool CurlHttpClient::waitIdle(int maxMillis) {
  using Clock = std::chrono::steady_clock;
  // A maxMillis of 0 or less still gives one poll.
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(maxMillis, 0));
  for (;;) {
    poll();
    if (inFlight() == 0) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    // Sleeps at most 50 ms at a time: with 120 ms left and silent sockets, 50, 50 and about 20.
    // With only refused requests left there is no sleep, as the next poll answers them.
    if (!running_.empty())
      curl_multi_poll(asMulti(multi_), nullptr, 0, static_cast<int>(std::min<long long>(left, 50)), nullptr);
  }
}

std::size_t CurlHttpClient::inFlight() const { return running_.size() + refused_.size(); }

int CurlHttpClient::longestTimeoutInFlight() const {
  long longest = 0;
  for (const auto& transfer : running_) longest = std::max(longest, transfer->timeoutMillis);
  return static_cast<int>(longest);
}

}  // namespace kwiba::http
