// The web edition's load, steps 9 to 25, through the scripted server.

#include <gtest/gtest.h>

#include "core/fields.hpp"
#include "core/saved_fields.hpp"
#include "core/web_build.hpp"
#include "core/web_edition.hpp"
#include "web_edition_fixture.hpp"

namespace kwiba {
namespace {

using testing::WebMachine;

using WebLoad = WebMachine;

TEST_F(WebLoad, TheFirstRequestGoesOutAtStepNineWithTheCustomerNumber) {
  start();
  m->ticks(8);
  EXPECT_TRUE(requests().empty());
  m->tick();
  EXPECT_EQ(requests(), std::vector<std::string>{std::string(kLink) + "?kundenid=K42"});
  EXPECT_EQ(a().link, kLink);
}

TEST_F(WebLoad, SpecialCharactersOfTheCustomerNumberAreEncoded) {
  start(launch("K 7&d1=9/\xC3\xA4%+"));
  reply(kExampleReply);
  ASSERT_TRUE(m->runUntil(30, 100));
  ASSERT_FALSE(requests().empty());
  // Encoding works on the UTF-8 bytes, so C3 A4 becomes %C3%A4, and a space becomes %20. Left as
  // it was, the & would start a second parameter named d1. The window shows the number unencoded.
  EXPECT_EQ(requests()[0], std::string(kLink) + "?kundenid=K%207%26d1%3D9%2F%C3%A4%25%2B");
  EXPECT_EQ(text("fenster_laden", "text_laden"), "Spieldaten = ok\nKunden ID = K 7&d1=9/\xC3\xA4%+\n");
}

TEST_F(WebLoad, WithoutACustomerNumberTheBuildsDefaultIsSentAndShown) {
  for (std::optional<std::string> none : {std::optional<std::string>(), std::optional<std::string>("")}) {
    start(launch(none));
    // Tick 14 is the last of the first pass: the window's text is written and the check of step 15
    // has not run yet.
    m->ticks(14);
    EXPECT_EQ(a().kundenid, "1000");
    EXPECT_EQ(requests(), std::vector<std::string>{std::string(kLink) + "?kundenid=1000"});
    EXPECT_EQ(text("fenster_laden", "text_laden"), "Spieldaten = .\nKunden ID = 1000\n");
  }
}

TEST_F(WebLoad, TheWindowsComeAtStepThreeAndTheLoadingWindowRestsAtClipStepSeven) {
  start();
  m->ticks(3);
  // The loading window goes in directly above the reels. The error window is made at the same time
  // but stays hidden until a load fails.
  EXPECT_EQ(s().orderIndex(s().find("fenster_laden")), s().orderIndex(a().walzenpanel) + 1);
  EXPECT_EQ(s().picture(s().find("fenster_laden")).x, 100);
  EXPECT_EQ(s().picture(s().find("fenster_laden")).y, 150);
  EXPECT_EQ(s().picture(s().find("fenster_fehler")).y, 150);
  EXPECT_FALSE(shown("fenster_fehler"));
  const ClipId window = s().picture(s().find("fenster_laden")).clip;
  m->ticks(30);  // no reply: the load runs on
  EXPECT_EQ(s().clips().clip(window).step, 7);
  EXPECT_TRUE(s().clips().clip(window).playing);
}

TEST_F(WebLoad, TheExampleReplyEndsTheLoadAtTheFirstCheck) {
  start();
  m->tick();
  // values that each write of the reply changes
  a().auszahlquote = 7;
  a().ultra_sonderspiele = 1;
  a().kwiba_risk = 1;
  a().bonus_links_aktiv = 1;
  a().bonus_rechts_aktiv = 1;
  reply(kExampleReply);
  m->ticks(13);
  EXPECT_EQ(a().coins, 1500 + kMoneyBias);
  EXPECT_EQ(a().spiele, 12);
  EXPECT_EQ(a().sonderspiele, 3 + kMoneyBias);
  EXPECT_EQ(a().vol, 50);
  EXPECT_EQ(a().auszahlquote, 100);
  EXPECT_EQ(a().muenzspeicher, 800 + kMoneyBias);
  EXPECT_EQ(a().ultra_sonderspiele, 0);
  EXPECT_EQ(a().jackpot_L, 2);
  EXPECT_EQ(a().jackpot_R, 1);
  EXPECT_EQ(a().kwiba_risk, 0);
  EXPECT_EQ(a().bonus_links_aktiv, 0);
  EXPECT_EQ(a().bonus_rechts_aktiv, 0);
  EXPECT_EQ(a().ok_2, "ok");
  EXPECT_EQ(text("fenster_laden", "text_laden"), "Spieldaten = ok\nKunden ID = K42\n");
  m->tick();  // the check passes: no jump back
  // A failed check would list 15 and then 9, as both run in the same tick.
  EXPECT_EQ(a().enteredSteps(), std::vector<int>{15});
  EXPECT_EQ(a().fehler_laden, 0);
  m->tick();
  EXPECT_EQ(text("fenster_laden", "text_laden"), "Spieldaten = ok\nKunden ID = K42\n");
  EXPECT_EQ(requests().size(), 1u);
}

TEST_F(WebLoad, AfterTheLoadTheWindowHoldsThirteenTicksFromStepTwentyThreeThenCloses) {
  loadedUntil(23);
  EXPECT_EQ(a().ticks(), 23u);
  EXPECT_EQ(a().tmp, 11);
  const ClipId window = s().picture(s().find("fenster_laden")).clip;
  ASSERT_TRUE(m->runUntil(25, 100));
  // The hold lasts 36 - 23 = 13 ticks, and tmp has gone from 11 to 0 by its end.
  EXPECT_EQ(a().ticks(), 36u);
  EXPECT_EQ(a().tmp, 0);
  EXPECT_EQ(a().fenster_laden_schliessen, 1);
  ASSERT_TRUE(m->runUntil(30, 100));
  EXPECT_EQ(a().ticks(), 41u);
  m->ticks(10);
  EXPECT_EQ(s().clips().clip(window).step, 14);
  EXPECT_FALSE(s().clips().clip(window).playing);
  EXPECT_TRUE(shown("fenster_laden"));  // closed, never removed
}

// One pass takes 6 ticks: the request at step 9, the text by step 14, and the check at 15, which
// on failure jumps back to 9 in the same tick. Check n falls on tick 15 + 6 * (n - 1), so the 41st
// on 255. Request n falls on 9 + 6 * (n - 1), so the 41st on 249. Each pass adds one dot.
TEST_F(WebLoad, WithoutAnAnswerEveryPassAsksAgainAndTheFortyFirstFailedCheckEndsTheLoad) {
  start();
  m->ticks(14);
  EXPECT_EQ(text("fenster_laden", "text_laden"), "Spieldaten = .\nKunden ID = K42\n");
  m->ticks(6);
  EXPECT_EQ(text("fenster_laden", "text_laden"), "Spieldaten = ..\nKunden ID = K42\n");
  EXPECT_EQ(requests().size(), 2u);
  EXPECT_EQ(a().fehler_laden, 1);
  m->ticks(254 - 20);
  EXPECT_FALSE(a().halted());
  EXPECT_FALSE(shown("fenster_fehler"));
  EXPECT_EQ(text("fenster_laden", "text_laden"), "Spieldaten = " + std::string(41, '.') + "\nKunden ID = K42\n");
  m->tick();  // tick 255, 240 ticks after the first check
  EXPECT_EQ(a().fehler_laden, 41);
  EXPECT_TRUE(a().halted());
  EXPECT_EQ(s().order().back(), s().find("fenster_fehler"));
  EXPECT_TRUE(shown("fenster_laden"));
  EXPECT_EQ(text("fenster_fehler", "text_fehler"), kLoadFailedText);
  EXPECT_EQ(requests().size(), 41u);
  m->ticks(300);
  EXPECT_EQ(requests().size(), 41u);
  // the requests still in flight end later, and the failure has said all there is to say
  for (int i = 0; i < 41; ++i) failure("Operation timed out after 30000 milliseconds");
  m->ticks(3);
  EXPECT_EQ(m->http.waiting(), 0u);
  EXPECT_EQ(a().warnings(), 0);
  EXPECT_EQ(text("fenster_laden", "text_laden"), "Spieldaten = " + std::string(41, '.') + "\nKunden ID = K42\n");
}

// Three ways to fail: no connection, an error status even with a well-formed body, and a body that
// exceeds kMaxReplyBytes by the six characters of daten=. A failed request is not repeated, unlike
// one that is still unanswered.
TEST_F(WebLoad, AFailedRequestShowsTheErrorAndHaltsAtOnce) {
  const HttpReply failures[] = {
      {false, 0, {}, "Connection refused"},
      {false, 500, "daten=1500;;;;;;;;;;;;;;;;ok", "status 500"},
      {true, 200, "daten=" + std::string(kMaxReplyBytes, '1'), {}},
  };
  for (const HttpReply& f : failures) {
    start();
    m->http.queueReply(f);
    m->ticks(9);
    EXPECT_TRUE(a().halted()) << f.error;
    EXPECT_EQ(text("fenster_laden", "text_laden"), kServerUnreachableText);
    EXPECT_EQ(a().coins, 1000 + kMoneyBias);
    m->ticks(20);
    EXPECT_EQ(a().currentStep(), 9);
    EXPECT_EQ(requests().size(), 1u);
  }
}

TEST_F(WebLoad, ALoadWhoseRequestsAllFailIsLoggedOnce) {
  start();
  // Requests go out at ticks 9, 15, 21, 27 and 33, and none is answered. The first failure to
  // arrive halts the machine and writes the log line; the other four find it halted and add
  // nothing.
  m->ticks(9 + 6 * 4);  // five passes, five requests in flight
  ASSERT_EQ(m->http.waiting(), 5u);
  for (int i = 0; i < 5; ++i) failure("Operation timed out after 5000 milliseconds");
  ::testing::internal::CaptureStderr();
  m->ticks(3);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(m->http.waiting(), 0u);
  EXPECT_TRUE(a().halted());
  EXPECT_EQ(a().warnings(), 1);
  EXPECT_EQ(log, "kwiba: handleLoadError: the load request failed: Operation timed out after 5000 milliseconds\n");
  EXPECT_EQ(text("fenster_laden", "text_laden"), kServerUnreachableText);
}

TEST_F(WebLoad, ARequestThatTheServerRefusedSaysSoInTheLog) {
  // For 400 and 404 the log says that the server refused, and adds the text of fehler when the
  // body has one. That text is decoded first: + becomes a space, and %0A a line break, which is
  // then written as ? so the entry stays on one line. With 500 the body's text is left out.
  const struct {
    HttpReply reply;
    std::string why;
  } cases[] = {
      {{false, 400, "fehler=kundenid+is+longer+than+64+bytes", "the server answered with HTTP status 400"},
       "the server refused it with HTTP status 400: kundenid is longer than 64 bytes"},
      {{false, 400, "fehler=two%0Alines", "the server answered with HTTP status 400"},
       "the server refused it with HTTP status 400: two?lines"},
      {{false, 404, "<html>Not Found</html>", "the server answered with HTTP status 404"},
       "the server refused it with HTTP status 404"},
      {{false, 500, "fehler=the+state+could+not+be+read", "the server answered with HTTP status 500"},
       "the server answered with HTTP status 500"},
  };
  for (const auto& c : cases) {
    start();
    m->http.queueReply(c.reply);
    ::testing::internal::CaptureStderr();
    m->ticks(9);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "kwiba: handleLoadError: the load request failed: " + c.why + "\n");
    EXPECT_TRUE(a().halted());
    EXPECT_EQ(text("fenster_laden", "text_laden"), kServerUnreachableText);
  }
}

// Values are written before the status is checked at step 15, so these replies can change fields
// and still cause a second request. Empty or absent fields keep their value, hence 1000 coins and
// 4 spiele. The last row carries every value but has OK in capitals, which the check does not
// accept.
TEST_F(WebLoad, RepliesWithoutTheStatusTakeWhatTheyCarryAndTheLoadGoesOn) {
  const struct {
    const char* body;
    double coins, spiele, sonderspiele;
  } cases[] = {
      {"daten=2000", 2000, 4, 0},
      {"daten=1500;;;;12", 1500, 12, 0},
      {"daten=;;;;;;;;;;;;;;;;", 1000, 4, 0},
      {"daten=", 1000, 4, 0},
      {"", 1000, 4, 0},
      {"kundenid=K42&coins=1500", 1000, 4, 0},
      {"<html><body>500 Internal Server Error</body></html>", 1000, 4, 0},
      {"daten=1500;;;;12;3;50;100;800;0;2;1;0;0;0;;OK", 1500, 12, 3},
  };
  for (const auto& c : cases) {
    start();
    m->tick();
    a().spiele = 4;
    reply(c.body);
    m->ticks(13);
    EXPECT_EQ(a().coinsValue(), c.coins) << c.body;
    EXPECT_EQ(a().spiele, c.spiele) << c.body;
    EXPECT_EQ(a().sonderspieleValue(), c.sonderspiele) << c.body;
    // Only the last row loads special games, so a nonzero count marks the row whose status is OK.
    EXPECT_EQ(a().ok_2, c.sonderspiele ? "OK" : "") << c.body;
    m->tick();
    EXPECT_EQ(a().enteredSteps(), (std::vector<int>{15, 9})) << c.body;
    EXPECT_EQ(requests().size(), 2u);
  }
}

TEST_F(WebLoad, NumbersAreDecimalAndWholeFieldsAreCutTowardZero) {
  start();
  m->tick();
  // Fields 0, 4 and 5 keep their fraction. The whole-number fields lose it without rounding, so
  // 49.9 gives 49 and -0.5 gives 0. Blanks around a number are skipped.
  reply("daten= 12.5 ;;;;7.9;2.5;49.9;-0.5;+3;1.99;2.7;1.2;1;1;1;;ok");
  m->ticks(14);
  EXPECT_EQ(a().coinsValue(), 12.5);
  EXPECT_EQ(a().spiele, 7.9);
  EXPECT_EQ(a().sonderspieleValue(), 2.5);
  EXPECT_EQ(a().vol, 49);
  EXPECT_EQ(a().auszahlquote, 0);
  EXPECT_EQ(a().muenzspeicherValue(), 3);
  EXPECT_EQ(a().ultra_sonderspiele, 1);
  EXPECT_EQ(a().jackpot_L, 2);
  EXPECT_EQ(a().jackpot_R, 1);
}

// A machine whose saved fields all differ from the defaults and from what the cases load.
void setSavedFieldsApart(Automat& a) {
  a.coins = 2000 + kMoneyBias;
  a.spiele = 5;
  a.sonderspiele = 2 + kMoneyBias;
  a.muenzspeicher = 300 + kMoneyBias;
  a.ultra_sonderspiele = 1;
  a.jackpot_L = 2;
  a.jackpot_R = 2;
  a.kwiba_risk = 1;
  a.bonus_links_aktiv = 1;
  a.bonus_rechts_aktiv = 1;
}

std::string replyWith(int field, const std::string& text) {
  // All 17 fields are empty but the one under test and the status in field 16. An empty field is
  // not written, so a change in another field would mean that the positions are mixed up.
  std::vector<std::string> fields(17);
  fields[static_cast<std::size_t>(field)] = text;
  fields[16] = "ok";
  std::string daten = fields[0];
  for (std::size_t i = 1; i < fields.size(); ++i) daten += ";" + fields[i];
  return "daten=" + daten;
}

// Fields 0, 5 and 8 are stored with the bias of 4711, so -500 becomes 4211 and -4711 becomes 0. A
// double counts whole numbers exactly up to 2^53, and the limit applies to the stored sum:
// 9007199254736281 + 4711 just reaches it. The whole-number fields go to the ends of 32 bits, and
// the fraction is cut first, so 2147483647.9 still fits.
TEST_F(WebLoad, EveryValueThatTheMachineCountsWithIsTakenAsItStands) {
  const struct {
    int field;
    std::string text;
    std::string name, taken;  // the field as it holds the value
  } cases[] = {
      {0, "-500", "coins", "4211"},
      {0, "-4711", "coins", "0"},
      {0, "9007199254736281", "coins", "9007199254740992"},  // 2^53 with the bias
      {4, "-3", "spiele", "-3"},
      {4, "-9007199254740992", "spiele", "-9007199254740992"},
      {4, "9007199254740992", "spiele", "9007199254740992"},
      {5, "-3", "sonderspiele", "4708"},
      {8, "-40", "muenzspeicher", "4671"},
      {9, "2", "ultra_sonderspiele", "2"},
      {9, "-1", "ultra_sonderspiele", "-1"},
      {10, "0", "jackpot_L", "0"},
      {10, "7", "jackpot_L", "7"},
      {11, "-3", "jackpot_R", "-3"},
      {11, "-2147483648", "jackpot_R", "-2147483648"},
      {10, "2147483647.9", "jackpot_L", "2147483647"},
      {12, "-1.5", "kwiba_risk", "-1"},
      {13, "5", "bonus_links_aktiv", "5"},
      // a whole-number field that holds no number gives 0
      {14, "abc", "bonus_rechts_aktiv", "0"},
      {10, "inf", "jackpot_L", "0"},
      {11, "nan", "jackpot_R", "0"},
      {6, "x", "vol", "0"},
  };
  for (const auto& c : cases) {
    start();
    m->tick();
    setSavedFieldsApart(a());
    const State before = a();
    reply(replyWith(c.field, c.text));
    m->ticks(14);
    for (const SavedField& f : savedFields())
      EXPECT_EQ(formatField(a(), *f.field), f.name() == c.name ? c.taken : formatField(before, *f.field))
          << c.name << " " << c.text << ": " << f.name();
    EXPECT_EQ(a().warnings(), 0) << c.name << " " << c.text;
    EXPECT_EQ(a().ok_2, "ok");
    EXPECT_FALSE(a().halted());
  }
}

// The example reply with one field put in.
std::string exampleWith(int field, const std::string& text) {
  std::vector<std::string> fields(1);
  // substr(6) drops the leading daten=. Each semicolon opens a new field, so empty ones are kept
  // and the field numbers stay right.
  for (char ch : std::string(WebMachine::kExampleReply).substr(6)) {
    if (ch == ';')
      fields.emplace_back();
    else
      fields.back() += ch;
  }
  fields[static_cast<std::size_t>(field)] = text;
  std::string daten = fields[0];
  for (std::size_t i = 1; i < fields.size(); ++i) daten += ";" + fields[i];
  return "daten=" + daten;
}

// The counterpart of the test before. Text that is no number fails the load in coins, spiele,
// sonderspiele and muenzspeicher, whereas a whole-number field takes it as 0. A whole-number field
// fails the load when its value lies beyond 32 bits.
TEST_F(WebLoad, AStateThatTheMachineCannotCountFailsTheLoadAndIsNeverSavedOver) {
  const struct {
    int field;
    std::string text;
    std::string name;
  } cases[] = {
      {0, "1e16", "coins"},
      {0, "9007199254736283", "coins"},  // 2^53 + 2 with the bias, the next double beyond 2^53
      {0, "1e308", "coins"},
      {0, "abc", "coins"},
      {0, "inf", "coins"},
      {4, "-9007199254740994", "spiele"},
      {4, "12abc", "spiele"},
      {5, "-1e308", "sonderspiele"},
      {8, "nan", "muenzspeicher"},
      {8, "0x10", "muenzspeicher"},
      {10, "2147483648", "jackpot_L"},
      {11, "-2147483649", "jackpot_R"},
      {9, "1e10", "ultra_sonderspiele"},
  };
  for (const auto& c : cases) {
    start();
    m->tick();
    setSavedFieldsApart(a());
    const State before = a();
    // The reply carries good values around the bad one, so a load that wrote field by field until
    // it met the bad one would be caught.
    reply(exampleWith(c.field, c.text));
    ::testing::internal::CaptureStderr();
    m->ticks(14);
    const std::string log = ::testing::internal::GetCapturedStderr();
    // nothing of the reply is taken, not even the fields before it
    for (const SavedField& f : savedFields())
      EXPECT_EQ(formatField(a(), *f.field), formatField(before, *f.field))
          << c.name << " " << c.text << ": " << f.name();
    EXPECT_EQ(a().ok_2, "");
    EXPECT_TRUE(a().halted()) << c.name << " " << c.text;
    EXPECT_EQ(s().order().back(), s().find("fenster_fehler"));
    EXPECT_EQ(text("fenster_fehler", "text_fehler"), kLoadFailedText);
    EXPECT_EQ(a().warnings(), 1);
    // rfind with position 0 matches only at the very beginning of the log. The reason that follows
    // the comma is left open here.
    EXPECT_EQ(log.rfind("kwiba: handleLoadSuccessful: field " + std::to_string(c.field) + " (" + c.name +
                            ") of the load reply holds \"" + c.text + "\", ",
                        0),
              0u)
        << log;
    EXPECT_NE(log.find("; the load fails and nothing is saved\n"), std::string::npos) << log;
    m->ticks(300);  // 12 s, beyond the first save's 5
    EXPECT_EQ(requests().size(), 1u);
    for (const std::string& r : requests()) EXPECT_EQ(r.find("sending=ok"), std::string::npos) << r;
  }
}

TEST_F(WebLoad, AnEmptyStatusFieldLeavesTheStatusAsItWas) {
  start();
  m->tick();
  a().ok_2 = "warte";
  reply("daten=1500;;;;;;;;;;;;;;;;");
  m->ticks(13);
  EXPECT_EQ(a().coinsValue(), 1500);
  // The 1500 coins arrive, but warte is not ok, so the check sends a second request, which the
  // next reply answers.
  EXPECT_EQ(a().ok_2, "warte");
  reply("daten=1500;;;;;;;;;;;;;;;;ok");
  m->ticks(6);
  EXPECT_EQ(a().ok_2, "ok");
}

TEST_F(WebLoad, AVolumeOrPayoutRateBeyondItsRangeIsTakenAtTheNearestEnd) {
  start();
  m->tick();
  // Fields 6 and 7 do not fail the load when out of range: 250 becomes 100 and -5 becomes 0, with
  // one warning for each.
  reply("daten=;;;;;;250;-5;;;;;;;;;ok");
  m->ticks(14);
  EXPECT_EQ(a().vol, 100);
  EXPECT_EQ(a().auszahlquote, 0);
  EXPECT_EQ(a().warnings(), 2);
}

TEST_F(WebLoad, OnceTheLoadIsAcceptedLateRepliesAndErrorsAreIgnored) {
  start();
  m->ticks(15);  // the first request unanswered, the second sent
  ASSERT_EQ(m->http.waiting(), 2u);
  reply(kExampleReply);
  m->ticks(6);  // the check at tick 21 accepts it
  ASSERT_EQ(a().ok_2, "ok");
  reply("daten=9999;;;;;;;;;;;;;;;;nein");
  m->tick();
  EXPECT_EQ(a().coins, 1500 + kMoneyBias);
  EXPECT_EQ(a().ok_2, "ok");
  start();
  m->ticks(15);
  reply(kExampleReply);
  m->ticks(6);
  // The same scene with an error in place of the second reply. Before an accepted load it would
  // halt the machine.
  failure("Connection reset by peer");
  m->tick();
  EXPECT_FALSE(a().halted());
  EXPECT_EQ(text("fenster_laden", "text_laden"), "Spieldaten = ok\nKunden ID = K42\n");
  ASSERT_TRUE(m->runUntil(30, 100));
}

TEST_F(WebLoad, AReplyToAMachineThatIsGoneReachesNobody) {
  start();
  m->ticks(9);
  // The scripted server outlives the restart and still holds the old request. The new machine
  // sends its own at its step 9, which makes two in all.
  m->restart();
  reply("daten=2000;;;;;;;;;;;;;;;;ok");  // answers the request of the machine before the restart
  m->ticks(14);
  EXPECT_EQ(requests().size(), 2u);
  EXPECT_EQ(a().coins, 1000 + kMoneyBias);
  EXPECT_EQ(a().ok_2, "");
}

TEST_F(WebLoad, AServerThatIsNoHostFailsTheLoadAndNothingIsSent) {
  const struct {
    // In order: no name at all, one with a scheme, one with a path and query, one with a user
    // name, and one with a space. The name is judged at step 9, so the start alone gives no
    // warning.
    std::optional<std::string> hostname;
  } cases[] = {{std::nullopt}, {"http://example.test"}, {"example.test/x?kundenid=1"}, {"me@example.test"}, {"a b"}};
  for (const auto& c : cases) {
    start(launch("K42", c.hostname));
    EXPECT_EQ(a().warnings(), 0);
    m->ticks(9);
    EXPECT_EQ(a().warnings(), 1);
    EXPECT_TRUE(a().halted());
    EXPECT_TRUE(shown("fenster_fehler"));
    EXPECT_EQ(text("fenster_fehler", "text_fehler"), kLoadFailedText);
    EXPECT_TRUE(requests().empty());
  }
}

TEST_F(WebLoad, TheFixedServerOfEditionOneNeedsNoHostname) {
  // Edition 1 takes its host from web::kFixedHost, so the missing name that fails the load above
  // does not matter here.
  start(launch("K42", std::nullopt, 1));
  m->ticks(9);
  ASSERT_EQ(requests().size(), 1u);
  EXPECT_EQ(requests()[0], "http://" + std::string(web::kFixedHost) + "/kwiba/kwiba.php?kundenid=K42");
  EXPECT_EQ(a().io, 1);
}

TEST_F(WebLoad, TheLocalEditionMakesNoWindowAndSendsNothing) {
  start(launch("K42", "example.test", 2));
  ASSERT_TRUE(m->runUntil(30, 100));
  // Step 30 at tick 30 means one step per tick, with no hold and no jump back. A load that
  // succeeds at the first check gets there at tick 41.
  EXPECT_EQ(a().ticks(), 30u);
  EXPECT_EQ(s().find("fenster_laden"), kNoPicture);
  EXPECT_EQ(a().link, "");
  // At 40 ms a tick this is 8 s, past the 5 s of the first save.
  m->ticks(200);
  EXPECT_TRUE(requests().empty());
}

}  // namespace
}  // namespace kwiba
