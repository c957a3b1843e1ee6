#include "web_protocol.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "editions/decimal_text.hpp"
#include "engine/state.hpp"
#include "web_fixture.hpp"

namespace kwiba::server {
namespace {

Variables with(Variables variables, const std::string& name, const std::string& value) {
  for (auto& [n, v] : variables)
    if (n == name) {
      v = value;
      return variables;
    }
  variables.emplace_back(name, value);
  return variables;
}

Variables without(Variables variables, const std::string& name) {
  std::erase_if(variables, [&](const auto& p) { return p.first == name; });
  return variables;
}

const Variables kSave = [] {
  Variables v;
  for (auto& p : webtest::save("1234")) v.push_back(p);
  return v;
}();

struct BadCase {
  const char* name;
  Variables variables;
  std::string why;  // a part of the reason
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadRequests : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadRequests, AreRefusedWithTheirReason) {
  Request read = readRequest(GetParam().variables);
  ASSERT_TRUE(std::holds_alternative<BadRequest>(read));
  EXPECT_NE(std::get<BadRequest>(read).why.find(GetParam().why), std::string::npos) << std::get<BadRequest>(read).why;
}

INSTANTIATE_TEST_SUITE_P(
    Server, BadRequests,
    ::testing::Values(
        BadCase{"nothing", {}, "kundenid is missing"},
        BadCase{"empty_kundenid", {{"kundenid", ""}}, "kundenid is empty"},
        BadCase{"long_kundenid", {{"kundenid", std::string(65, '1')}}, "longer than 64"},
        BadCase{"control_in_kundenid", {{"kundenid", "12\n34"}}, "control character"},
        BadCase{"delete_in_kundenid", {{"kundenid", "12\x7f"}}, "kundenid holds a control character"},
        BadCase{"c1_control_in_kundenid", {{"kundenid", "12\xc2\x85"}}, "kundenid holds a control character"},
        BadCase{"latin1_kundenid", {{"kundenid", "M\xfcller"}}, "kundenid is not UTF-8"},
        BadCase{"lone_continuation", {{"kundenid", "\x80"}}, "kundenid is not UTF-8"},
        BadCase{"overlong_slash", {{"kundenid", "\xc0\xaf"}}, "kundenid is not UTF-8"},
        BadCase{"overlong_three_bytes", {{"kundenid", "\xe0\x80\xaf"}}, "kundenid is not UTF-8"},
        BadCase{"surrogate", {{"kundenid", "\xed\xa0\x80"}}, "kundenid is not UTF-8"},
        BadCase{"beyond_unicode", {{"kundenid", "\xf4\x90\x80\x80"}}, "kundenid is not UTF-8"},
        BadCase{"cut_short", {{"kundenid", "12\xe2\x82"}}, "kundenid is not UTF-8"},
        BadCase{"unknown_on_load", {{"kundenid", "1234"}, {"admin", "1"}}, "unknown variable admin"},
        BadCase{"load_with_save_values", {{"kundenid", "1234"}, {"coins", "5"}}, "lacks sending"},
        BadCase{"twice", {{"kundenid", "1234"}, {"kundenid", "99"}}, "given twice"},
        BadCase{"unknown_on_save", with(kSave, "d13", "0"), "unknown variable d13"},
        BadCase{"sending_not_ok", with(kSave, "sending", "yes"), "sending is not ok"},
        BadCase{"missing_value", without(kSave, "d5"), "d5 is missing"},
        BadCase{"missing_kundenid_on_save", without(kSave, "kundenid"), "kundenid is missing"},
        BadCase{"word_for_number", with(kSave, "coins", "viel"), "coins is not a plain decimal number"},
        BadCase{"empty_number", with(kSave, "d1", ""), "d1 is not a plain decimal number"},
        BadCase{"trailing_text", with(kSave, "d2", "3x"), "d2 is not a plain decimal number"},
        BadCase{"blank_before", with(kSave, "d2", " 3"), "d2 is not a plain decimal number"},
        BadCase{"infinite", with(kSave, "coins", "inf"), "coins is not a plain decimal number"},
        BadCase{"not_a_number", with(kSave, "d5", "nan"), "d5 is not a plain decimal number"},
        BadCase{"overflow", with(kSave, "coins", "1e400"), "coins is not a plain decimal number"},
        BadCase{"long_number", with(kSave, "coins", "10000000000000000000000000000000000000000"),
                "coins is not a plain decimal number"},
        BadCase{"exponent", with(kSave, "coins", "1e3"), "coins is not a plain decimal number"},
        BadCase{"exponent_for_a_whole_number", with(kSave, "d3", "1e2"), "d3 is not a plain decimal number"},
        BadCase{"no_digit_before_the_point", with(kSave, "coins", ".5"), "coins is not a plain decimal number"},
        BadCase{"no_digit_after_the_point", with(kSave, "coins", "1."), "coins is not a plain decimal number"},
        BadCase{"leading_zero", with(kSave, "d1", "01"), "d1 is not a plain decimal number"},
        BadCase{"trailing_zero", with(kSave, "coins", "0.50"), "coins is not a plain decimal number"},
        BadCase{"negative_zero", with(kSave, "coins", "-0"), "coins is not a plain decimal number"},
        BadCase{"plus_sign", with(kSave, "d2", "+3"), "d2 is not a plain decimal number"},
        BadCase{"point_alone", with(kSave, "coins", "."), "coins is not a plain decimal number"},
        BadCase{"money_out_of_range", with(kSave, "coins", "9007199254736282"), "coins lies outside"},
        BadCase{"money_just_past_its_range", with(kSave, "d5", "9007199254736281.5"), " to 9007199254736281"},
        // A double would round it to 2^53, which lies inside.
        BadCase{"games_past_a_double", with(kSave, "d1", "9007199254740993"),
                "d1 lies outside -9007199254740992 to 9007199254740992"},
        BadCase{"games_below_minus_2_53", with(kSave, "d1", "-9007199254740993"), "d1 lies outside"},
        BadCase{"jackpot_level_past_an_int", with(kSave, "d8", "2147483648"),
                "d8 lies outside -2147483648 to 2147483647"},
        BadCase{"jackpot_level_below_an_int", with(kSave, "d9", "-2147483649"), "d9 lies outside"},
        BadCase{"flag_past_an_int", with(kSave, "d7", "10000000000"), "d7 lies outside"},
        BadCase{"volume_not_whole", with(kSave, "d3", "12.5"), "d3 is not a whole number"},
        BadCase{"volume_below_0", with(kSave, "d3", "-1"), "d3 lies outside 0 to 100"},
        BadCase{"volume_over_100", with(kSave, "d3", "101"), "d3 lies outside 0 to 100"},
        BadCase{"payout_not_whole", with(kSave, "d4", "50.5"), "d4 is not a whole number"},
        BadCase{"flag_not_whole", with(kSave, "d11", "0.5"), "d11 is not a whole number"},
        BadCase{"long_version", with(kSave, "d6", std::string(17, 'V')), "d6 is longer than 16"},
        BadCase{"control_in_version", with(kSave, "d6", "V1\t02"), "d6 holds a control character"},
        BadCase{"version_not_utf8", with(kSave, "d6", "V1\xff"), "d6 is not UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebProtocol, LoadCarriesTheKundenidAsSent) {
  for (const std::string& id : {std::string("1234"), std::string("ä b&c=d;%+"), std::string(64, '9'),
                                std::string("\xf0\x9f\x8e\xb0 \xe2\x82\xac \xc2\xa0 \xef\xbf\xbf")}) {
    Request read = readRequest({{"kundenid", id}});
    ASSERT_TRUE(std::holds_alternative<LoadRequest>(read)) << id;
    EXPECT_EQ(std::get<LoadRequest>(read).kundenid, id);
  }
}

struct QueryCase {
  const char* name;
  std::string query;  // as it stands in the request line
  std::string why;    // a part of the reason
};

void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }

class BadQueries : public ::testing::TestWithParam<QueryCase> {};

TEST_P(BadQueries, AreRefusedWithTheirReason) {
  Request read = readQuery(GetParam().query);
  ASSERT_TRUE(std::holds_alternative<BadRequest>(read)) << GetParam().query;
  EXPECT_NE(std::get<BadRequest>(read).why.find(GetParam().why), std::string::npos) << std::get<BadRequest>(read).why;
}

const std::string kSaveQuery = webtest::query(webtest::save("1234")).substr(1);

INSTANTIATE_TEST_SUITE_P(
    Server, BadQueries,
    ::testing::Values(
        QueryCase{"same_coins_twice", kSaveQuery + "&coins=1500", "coins is given twice"},
        QueryCase{"same_sending_twice", kSaveQuery + "&sending=ok", "sending is given twice"},
        QueryCase{"same_kundenid_twice", "kundenid=1234&kundenid=1234", "kundenid is given twice"},
        QueryCase{"kundenid_spelt_two_ways", "kundenid=1234&kundenid=12%334", "kundenid is given twice"},
        QueryCase{"kundenid_not_utf8", "kundenid=%FF", "kundenid is not UTF-8"},
        QueryCase{"kundenid_with_nul", "kundenid=12%0034", "kundenid holds a control character"},
        QueryCase{"broken_escape", "kundenid=12%G4", "not URL-encoded"},
        QueryCase{"escape_cut_short", "kundenid=12%3", "not URL-encoded"},
        QueryCase{"variable_without_value", "kundenid", "not URL-encoded"},
        QueryCase{"value_without_name", "kundenid=1234&=5", "not URL-encoded"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebProtocol, QueryIsDecodedPlusAsSpaceAndEmptyPairsSkipped) {
  Request read = readQuery("&kundenid=a+b%20c%26d&&");
  ASSERT_TRUE(std::holds_alternative<LoadRequest>(read));
  EXPECT_EQ(std::get<LoadRequest>(read).kundenid, "a b c&d");
}

TEST(WebProtocol, SaveGoesBackIntoTheLoadReplyAtEachFieldsPlace) {
  Variables variables = with(with(with(kSave, "coins", "25.5"), "d3", "12"), "d8", "3");
  Request read = readRequest(variables);
  ASSERT_TRUE(std::holds_alternative<SaveRequest>(read));
  EXPECT_EQ(loadReply(std::get<SaveRequest>(read).stand), "daten=25.5%3B%3B%3B%3B12%3B3%3B12%3B90%3B800%3B0%3B3%3B1%3B0%3B1%3B0%3B%3Bok");
}

// What a machine holds after any load that it plays: negative money and games, levels and flags of any
// sign, each field at the ends of what the machine counts with.
TEST(WebProtocol, EverySaveAMachineCanSendAfterALoadIsTaken) {
  const std::pair<const char*, const char*> cases[] = {
      {"coins", "-500"},       {"coins", "-25.5"},        {"coins", "9007199254736281"}, {"d1", "-1"},
      {"d1", "-9007199254740992"}, {"d2", "-3"},         {"d5", "-40"},                {"d8", "0"},
      {"d8", "7"},             {"d9", "-3"},              {"d9", "-2147483648"},        {"d8", "2147483647"},
      {"d7", "2"},             {"d10", "-1"},             {"d11", "2"},                 {"d12", "-1"},
  };
  for (const auto& [variable, value] : cases) {
    Request read = readRequest(with(kSave, variable, value));
    ASSERT_TRUE(std::holds_alternative<SaveRequest>(read))
        << variable << "=" << value << ": " << std::get<BadRequest>(read).why;
    const std::string daten = webtest::replyVariables(loadReply(std::get<SaveRequest>(read).stand))["daten"];
    const auto f = std::ranges::find(storedFields(), std::string_view(variable), &SavedField::variable);
    ASSERT_NE(f, storedFields().end()) << variable;
    EXPECT_EQ(webtest::datenFields(daten).at(static_cast<std::size_t>((*f)->replyField)), value)
        << variable << "=" << value << ": " << daten;
  }
}

TEST(WebProtocol, NewCustomerGetsTheMachinesDefaults) {
  const State s;
  const Spielstand stand = newSpielstand("1234");
  auto reply = webtest::replyVariables(loadReply(stand));
  const std::string expected = roundTripDecimal(s.coins - kMoneyBias) + ";;;;" + roundTripDecimal(s.spiele) + ";" +
                               roundTripDecimal(s.sonderspiele - kMoneyBias) + ";" + roundTripDecimal(s.vol) + ";" +
                               std::to_string(s.auszahlquote) + ";" + roundTripDecimal(s.muenzspeicher - kMoneyBias) +
                               ";" + std::to_string(s.ultra_sonderspiele) + ";" + std::to_string(s.jackpot_L) + ";" +
                               std::to_string(s.jackpot_R) + ";" + std::to_string(s.kwiba_risk) + ";" +
                               std::to_string(s.bonus_links_aktiv) + ";" + std::to_string(s.bonus_rechts_aktiv) + ";;ok";
  EXPECT_EQ(reply["daten"], expected);
  EXPECT_EQ(reply["daten"], "1000;;;;0;0;30;100;400;0;1;1;0;0;0;;ok");
}

// Every number the machine sends comes back as it was sent: each field's ends as the machine writes
// them, and fractions of a count.
TEST(WebProtocol, NumbersAsTheMachineWritesThemAreTakenAsSent) {
  std::vector<std::pair<const SavedField*, std::string>> sent;
  for (const SavedField* f : storedFields()) {
    if (f->kind == SavedKind::text || f->replyField < 0) continue;
    for (double end : {f->low, f->high}) sent.emplace_back(f, roundTripDecimal(end - f->bias));
    if (f->kind == SavedKind::count)
      for (const char* fraction : {"0.1", "25.5", "0.0000001", "0.30000000000000004"}) sent.emplace_back(f, fraction);
  }
  for (const auto& [f, text] : sent) {
    Request read = readRequest(with(kSave, std::string(f->variable), text));
    ASSERT_TRUE(std::holds_alternative<SaveRequest>(read)) << f->variable << "=" << text;
    const std::string daten = webtest::replyVariables(loadReply(std::get<SaveRequest>(read).stand))["daten"];
    const auto fields = webtest::datenFields(daten);
    EXPECT_EQ(fields.at(static_cast<std::size_t>(f->replyField)), text) << f->variable;
  }
}

}  // namespace
}  // namespace kwiba::server
