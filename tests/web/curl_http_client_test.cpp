/*
 * Runs the curl client against local listeners that send prepared bytes or stay silent, so that
 * the test decides each outcome. Requests are handed over with get or getWithin, and their
 * callbacks run later, while waitIdle or poll drives the client. The callbacks write into locals
 * of the test, which are checked once waitIdle has told whether everything was answered in the
 * given milliseconds. The cases range from whole, oversized and broken replies to timeouts,
 * foreign schemes, proxies and a client dropped in mid-request.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "../temp_folder.hpp"
#include "loopback.hpp"
#include "platform/http/curl_http_client.hpp"
#include "web_fixture.hpp"

namespace kwiba {
namespace {

using http::CurlHttpClient;
using loopback::RawListener;
using webtest::fetch;

// Builds the raw bytes of a reply: "daten=2000" is announced with Content-Length 10. Without the
// announcement only the closing of the connection marks the end of the body.
std::string reply(const std::string& statusLine, const std::string& body, bool announceLength = true) {
  return "HTTP/1.1 " + statusLine + "\r\n" +
         (announceLength ? "Content-Length: " + std::to_string(body.size()) + "\r\n" : std::string()) +
         "Connection: close\r\n\r\n" + body;
}

struct ReplyCase {
  const char* name;
  std::string raw;
  bool ok;
  int status;
  std::string body;   // expected when ok
  std::string error;  // a part of the error text when not ok
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReplyCase. A failure then prints the short name and not a raw reply of 64 KiB.
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class CurlReplies : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(CurlReplies, CompleteWithStatusBodyAndError) {
  const ReplyCase& c = GetParam();
  RawListener server(c.raw);
  CurlHttpClient client;
  HttpReply answer = fetch(client, server.url());
  EXPECT_EQ(answer.ok, c.ok) << answer.error;
  EXPECT_EQ(answer.status, c.status);
  if (c.ok) {
    EXPECT_EQ(answer.body, c.body);
    EXPECT_EQ(answer.error, "");
  } else {
    // An empty expected text is found in any string, so not_http and cut_short check only ok and
    // the status.
    EXPECT_NE(answer.error.find(c.error), std::string::npos) << answer.error;
  }
}

// 65536 bytes, the largest body that is accepted; one more "x" makes the request fail.
const std::string kLimit(64 * 1024, 'x');

// The limit is tried both ways: an announced length can be refused from the header, an unannounced
// one only by counting what arrives. cut_short announces 100 bytes and sends 6, so it fails
// although its status is 200. The names become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Loopback, CurlReplies,
    ::testing::Values(
        ReplyCase{"ok", reply("200 OK", "daten=2000"), true, 200, "daten=2000", ""},
        ReplyCase{"empty_body", reply("200 OK", ""), true, 200, "", ""},
        ReplyCase{"at_the_limit", reply("200 OK", kLimit), true, 200, kLimit, ""},
        ReplyCase{"over_the_limit_announced", reply("200 OK", kLimit + "x"), false, 200, "", "larger than 65536"},
        ReplyCase{"over_the_limit_unannounced", reply("200 OK", kLimit + "x", false), false, 200, "",
                  "larger than 65536"},
        ReplyCase{"server_error", reply("500 Internal Server Error", "fehler=x"), false, 500, "", "HTTP status 500"},
        ReplyCase{"not_found", reply("404 Not Found", ""), false, 404, "", "HTTP status 404"},
        ReplyCase{"redirect_not_followed", reply("302 Found", "") , false, 302, "", "HTTP status 302"},
        ReplyCase{"not_http", "hello\r\n\r\n", false, 0, "", ""},
        ReplyCase{"cut_short", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\ndaten=", false, 200, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurlHttpClient, RefusedConnectionFailsWithAnErrorText) {
  CurlHttpClient client;
  HttpReply answer = fetch(client, "http://127.0.0.1:" + std::to_string(loopback::freePort()) + "/kwiba/kwiba.php");
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.status, 0);
  // The first letter is left out so that "Connect" and "connect" both match; "imed out" below does
  // the same.
  EXPECT_NE(answer.error.find("onnect"), std::string::npos) << answer.error;
}

TEST(CurlHttpClient, ServerThatNeverAnswersEndsAtTheTransferTimeout) {
  RawListener silent("");
  // The connection itself succeeds, so the 300 ms for the transfer end the request. The 10 s given
  // to waitIdle are only a ceiling.
  CurlHttpClient client({.connectTimeoutMillis = 1000, .transferTimeoutMillis = 300});
  bool answered = false;
  HttpReply answer;
  client.get(silent.url(), [&](const HttpReply& r) {
    answered = true;
    answer = r;
  });
  EXPECT_TRUE(client.waitIdle(10000));
  ASSERT_TRUE(answered);
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.status, 0);
  EXPECT_NE(answer.error.find("imed out"), std::string::npos) << answer.error;
}

TEST(CurlHttpClient, WaitIdleGivesUpWhileARequestIsStillInFlight) {
  RawListener silent("");
  CurlHttpClient client({.connectTimeoutMillis = 1000, .transferTimeoutMillis = 60000});
  bool answered = false;
  client.get(silent.url(), [&](const HttpReply&) { answered = true; });
  // Giving up does not cancel anything: the request is still counted as in flight afterwards.
  EXPECT_FALSE(client.waitIdle(100));
  EXPECT_FALSE(answered);
  EXPECT_EQ(client.inFlight(), 1u);
}

// A request that may wait longer than the client's own timeout is still in flight when the plain one has
// timed out, and a console waits for the longer one.
TEST(CurlHttpClient, ARequestWithinItsOwnTimeoutOutlastsTheClientsTimeout) {
  RawListener silent("");
  CurlHttpClient client({.connectTimeoutMillis = 1000, .transferTimeoutMillis = 200});
  std::vector<std::string> answered;
  client.getWithin(silent.url(), 1500, [&](const HttpReply& r) { answered.push_back("within: " + r.error); });
  client.get(silent.url(), [&](const HttpReply& r) { answered.push_back("plain: " + r.error); });
  EXPECT_EQ(client.longestTimeoutInFlight(), 1500);
  // 700 ms lies between the two timeouts: the plain request ended at about 200, the other runs
  // until 1500.
  EXPECT_FALSE(client.waitIdle(700));
  ASSERT_EQ(answered.size(), 1u);
  // rfind with position 0 looks at the start only, so this tests for a prefix.
  EXPECT_EQ(answered[0].rfind("plain: ", 0), 0u);
  EXPECT_NE(answered[0].find("imed out"), std::string::npos) << answered[0];
  // The full timeout of the request is reported, not what is left of it, so waiting that long
  // again is more than enough.
  EXPECT_EQ(client.longestTimeoutInFlight(), 1500);
  EXPECT_TRUE(client.waitIdle(client.longestTimeoutInFlight()));
  ASSERT_EQ(answered.size(), 2u);
  EXPECT_EQ(answered[1].rfind("within: ", 0), 0u);
  EXPECT_NE(answered[1].find("imed out"), std::string::npos) << answered[1];
  EXPECT_EQ(client.longestTimeoutInFlight(), 0);
}

// Only http and https are spoken: a URL of another scheme reads nothing, not even a file on the
// machine's own disk, and like a URL that does not parse it is answered at a poll.
TEST(CurlHttpClient, WhatIsNoHttpRequestReadsNothingAndIsAnsweredInsidePoll) {
  const testing::TempFolder folder;
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // request. An empty body later shows that it was not read.
  std::ofstream(folder / "spielstand") << "coins=99999";
  const struct {
    std::string url, error;  // a part of the error text
  } cases[] = {
      {"file://" + (folder / "spielstand").string(), "Protocol \"file\""},
      {"gopher://127.0.0.1/", "Protocol \"gopher\""},
      {"http://[::1/kwiba/kwiba.php", "URL"},
  };
  CurlHttpClient client;
  std::vector<HttpReply> answers;
  for (const auto& c : cases) client.get(c.url, [&](const HttpReply& r) { answers.push_back(r); });
  // Even a request that is bound to fail is not answered inside get, so a caller's callback never
  // runs before get has returned.
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(client.waitIdle(5000));
  ASSERT_EQ(answers.size(), std::size(cases));
  // Pairing by index needs the answers to come in the order of the get calls.
  for (std::size_t i = 0; i < answers.size(); ++i) {
    SCOPED_TRACE(cases[i].url);
    EXPECT_FALSE(answers[i].ok);
    EXPECT_EQ(answers[i].status, 0);
    EXPECT_EQ(answers[i].body, "");
    EXPECT_NE(answers[i].error.find(cases[i].error), std::string::npos) << answers[i].error;
  }
}

// An environment variable set for the life of the object, and put back as it was after.
class EnvironmentVariable {
 public:
  // A null value removes the variable. The old text is copied before the change, as the pointer
  // from getenv may not survive it; the name is kept as a pointer only and must outlive the
  // object.
  EnvironmentVariable(const char* name, const char* value) : name_(name) {
    if (const char* was = std::getenv(name)) was_ = was;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvironmentVariable() {
    // An empty optional means that the variable was not set, which differs from one set to an
    // empty text.
    if (was_)
      ::setenv(name_, was_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> was_;
};

// A proxy that the desktop's environment names (here one that is gone) never stands between the
// machine and a server on its own host.
TEST(CurlHttpClient, AProxyFromTheEnvironmentIsNotAskedForTheMachinesOwnHost) {
  const std::string deadProxy = "http://127.0.0.1:" + std::to_string(loopback::freePort());
  const EnvironmentVariable proxy("http_proxy", deadProxy.c_str());
  // Both exemption lists are removed, otherwise an entry for the local host could keep the proxy
  // out and the test would show nothing about the client.
  const EnvironmentVariable noProxy("no_proxy", nullptr), noProxyUpper("NO_PROXY", nullptr);
  // Nothing listens at the proxy's address, so an answer with this body can only have come
  // directly. The client is built after the variables are set and destroyed before they are
  // restored.
  RawListener server(reply("200 OK", "daten=2000"));
  CurlHttpClient client;
  const HttpReply answer = fetch(client, server.url());
  EXPECT_TRUE(answer.ok) << answer.error;
  EXPECT_EQ(answer.body, "daten=2000");
}

TEST(CurlHttpClient, RequestSentFromACallbackIsWaitedFor) {
  RawListener server(reply("200 OK", "gespeichert=ok"));
  CurlHttpClient client;
  std::vector<std::string> bodies;
  client.get(server.url(), [&](const HttpReply& first) {
    bodies.push_back(first.body);
    // The first request is already answered when this one is added, so waitIdle must look again
    // after running a callback or it would return with one body.
    client.get(server.url(), [&](const HttpReply& second) { bodies.push_back(second.body); });
  });
  EXPECT_TRUE(client.waitIdle(10000));
  EXPECT_EQ(bodies, (std::vector<std::string>{"gespeichert=ok", "gespeichert=ok"}));
}

TEST(CurlHttpClient, DroppingTheClientWithARequestInFlightCallsNothing) {
  RawListener silent("");
  bool answered = false;
  {
    CurlHttpClient client;
    client.get(silent.url(), [&](const HttpReply&) { answered = true; });
    // Gives the transfer a chance to start, so that the destructor meets a request under way.
    client.poll();
  }
  EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace kwiba
