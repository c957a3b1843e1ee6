// The HTTP clients without a network: the scripted one of the tests and the one of a build without the
// web edition. Replies come at a poll, never inside get().

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/scripted_http.hpp"
#include "platform/no_web_edition.hpp"

namespace kwiba {
namespace {

TEST(ScriptedHttp, RecordsTheRequestsAndAnswersThemInOrderWhileRepliesAreQueued) {
  headless::ScriptedHttp http;
  std::vector<std::string> got;
  auto keep = [&](const std::string& tag) {
    return [&got, tag](const HttpReply& r) { got.push_back(tag + ":" + std::to_string(r.status) + ":" + r.body + r.error); };
  };
  http.get("http://h/kwiba.php?cmd=laden&kundenid=K%207", keep("laden"));
  http.get("http://h/kwiba.php?cmd=speichern", keep("speichern"));
  http.queueReply({true, 200, "coins=5711", {}});
  EXPECT_TRUE(got.empty());  // nothing before a poll

  http.poll();
  EXPECT_EQ(got, std::vector<std::string>{"laden:200:coins=5711"});
  EXPECT_EQ(http.waiting(), 1u);  // no reply for it yet

  http.queueReply({false, 0, {}, "timeout"});
  http.poll();
  EXPECT_EQ(got, (std::vector<std::string>{"laden:200:coins=5711", "speichern:0:timeout"}));
  EXPECT_EQ(http.requests(), (std::vector<std::string>{"http://h/kwiba.php?cmd=laden&kundenid=K%207",
                                                       "http://h/kwiba.php?cmd=speichern"}));
  http.poll();  // nothing waits: nothing happens
  EXPECT_EQ(got.size(), 2u);
}

TEST(ScriptedHttp, ARequestMadeInAReplyWaitsForTheNextPoll) {
  headless::ScriptedHttp http;
  int answers = 0;
  http.get("first", [&](const HttpReply&) {
    ++answers;
    http.get("second", [&](const HttpReply&) { ++answers; });
  });
  http.queueReply({true, 200, "a", {}});
  http.queueReply({true, 200, "b", {}});
  http.poll();
  EXPECT_EQ(answers, 1);
  http.poll();
  EXPECT_EQ(answers, 2);
}

TEST(NoWebEdition, AnswersEveryRequestWithAnErrorAtThePoll) {
  NoWebEdition http;
  std::vector<HttpReply> got;
  http.get("http://h/a", [&](const HttpReply& r) { got.push_back(r); });
  http.get("http://h/b", [&](const HttpReply& r) { got.push_back(r); });
  EXPECT_TRUE(got.empty());
  http.poll();
  ASSERT_EQ(got.size(), 2u);
  for (const HttpReply& r : got) {
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "the web edition is not part of this build");
  }
}

}  // namespace
}  // namespace kwiba
