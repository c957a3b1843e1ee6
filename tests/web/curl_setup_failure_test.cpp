// A request that curl cannot set up whole (here its memory runs out at some allocation while the request
// is made) is answered like any other: at a poll, never inside get(), once, and never lost.

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "loopback.hpp"
#include "platform/http/curl_http_client.hpp"

namespace kwiba {
namespace {

long allocationsLeft = -1;  // how many of curl's allocations may still succeed; -1: all
long allocationsMade = 0;

bool mayAllocate() {
  if (allocationsLeft == 0) return false;
  if (allocationsLeft > 0) --allocationsLeft;
  ++allocationsMade;
  return true;
}
void* mayMalloc(std::size_t size) { return mayAllocate() ? std::malloc(size) : nullptr; }
void* mayRealloc(void* p, std::size_t size) { return mayAllocate() ? std::realloc(p, size) : nullptr; }
char* mayStrdup(const char* s) { return mayAllocate() ? ::strdup(s) : nullptr; }
void* mayCalloc(std::size_t count, std::size_t size) { return mayAllocate() ? std::calloc(count, size) : nullptr; }

// curl takes its allocators only at its first initialisation, which must come before any client's.
const CURLcode installed =
    curl_global_init_mem(CURL_GLOBAL_DEFAULT, mayMalloc, std::free, mayRealloc, mayStrdup, mayCalloc);

TEST(CurlSetupFailure, ARequestIsAnsweredOnceAtAPollWhereverCurlsMemoryRunsOutWhileItIsMade) {
  ASSERT_EQ(installed, CURLE_OK);
  const std::string url = "http://127.0.0.1:" + std::to_string(loopback::freePort()) + "/kwiba/kwiba.php";
  // How many allocations a request takes to be made when none fails; then each of them fails in turn.
  http::CurlHttpClient counting;
  allocationsMade = 0;
  counting.get(url, [](const HttpReply&) {});
  const long needed = allocationsMade;
  ASSERT_GT(needed, 0);
  for (long left = 0; left <= needed; ++left) {
    SCOPED_TRACE("allocations that succeed: " + std::to_string(left));
    http::CurlHttpClient client;
    std::vector<HttpReply> answers;
    allocationsLeft = left;
    client.get(url, [&](const HttpReply& r) { answers.push_back(r); });
    allocationsLeft = -1;
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(client.waitIdle(5000));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].ok);
    EXPECT_EQ(answers[0].status, 0);
    EXPECT_FALSE(answers[0].error.empty());
    if (left == 0) {
      EXPECT_EQ(answers[0].error, "the HTTP client could not be set up");
    }
  }
}

}  // namespace
}  // namespace kwiba
