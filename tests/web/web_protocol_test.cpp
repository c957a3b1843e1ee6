#include "web_protocol.hpp"

#include <gtest/gtest.h>

#include "core/state.hpp"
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
        BadCase{"unknown_on_load", {{"kundenid", "1234"}, {"admin", "1"}}, "unknown variable admin"},
        BadCase{"load_with_save_values", {{"kundenid", "1234"}, {"coins", "5"}}, "lacks sending"},
        BadCase{"twice", {{"kundenid", "1234"}, {"kundenid", "99"}}, "given twice"},
        BadCase{"unknown_on_save", with(kSave, "d13", "0"), "unknown variable d13"},
        BadCase{"sending_not_ok", with(kSave, "sending", "yes"), "sending is not ok"},
        BadCase{"missing_value", without(kSave, "d5"), "d5 is missing"},
        BadCase{"missing_kundenid_on_save", without(kSave, "kundenid"), "kundenid is missing"},
        BadCase{"word_for_number", with(kSave, "coins", "viel"), "coins is not a decimal number"},
        BadCase{"empty_number", with(kSave, "d1", ""), "d1 is not a decimal number"},
        BadCase{"trailing_text", with(kSave, "d2", "3x"), "d2 is not a decimal number"},
        BadCase{"blank_before", with(kSave, "d2", " 3"), "d2 is not a decimal number"},
        BadCase{"infinite", with(kSave, "coins", "inf"), "coins is not a decimal number"},
        BadCase{"not_a_number", with(kSave, "d5", "nan"), "d5 is not a decimal number"},
        BadCase{"overflow", with(kSave, "coins", "1e400"), "coins is not a decimal number"},
        BadCase{"long_number", with(kSave, "coins", "10000000000000000000000000000000000000000"), "coins is not a decimal number"},
        BadCase{"money_out_of_range", with(kSave, "coins", "2e12"), "coins lies outside"},
        BadCase{"games_below_zero", with(kSave, "d1", "-1"), "d1 lies outside"},
        BadCase{"volume_over_100", with(kSave, "d3", "100.5"), "d3 lies outside"},
        BadCase{"payout_not_whole", with(kSave, "d4", "50.5"), "d4 is not a whole number"},
        BadCase{"flag_not_whole", with(kSave, "d11", "0.5"), "d11 is not a whole number"},
        BadCase{"long_version", with(kSave, "d6", std::string(17, 'V')), "d6 is longer than 16"},
        BadCase{"control_in_version", with(kSave, "d6", "V1\t02"), "d6 holds a control character"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebProtocol, LoadCarriesTheKundenidAsSent) {
  for (const std::string& id : {std::string("1234"), std::string("ä b&c=d;%+"), std::string(64, '9')}) {
    Request read = readRequest({{"kundenid", id}});
    ASSERT_TRUE(std::holds_alternative<LoadRequest>(read)) << id;
    EXPECT_EQ(std::get<LoadRequest>(read).kundenid, id);
  }
}

TEST(WebProtocol, SaveGoesBackIntoTheLoadReplyAtEachFieldsPlace) {
  Variables variables = with(with(with(kSave, "coins", "-25.5"), "d3", "12.5"), "d8", "-3");
  Request read = readRequest(variables);
  ASSERT_TRUE(std::holds_alternative<SaveRequest>(read));
  EXPECT_EQ(loadReply(std::get<SaveRequest>(read).stand), "daten=-25.5%3B%3B%3B%3B12%3B3%3B12.5%3B90%3B800%3B0%3B-3%3B1%3B0%3B1%3B0%3B%3Bok");
}

TEST(WebProtocol, NewCustomerGetsTheMachinesDefaults) {
  const State s;
  const Spielstand stand = newSpielstand("1234");
  auto reply = webtest::replyVariables(loadReply(stand));
  const std::string expected = formatNumber(s.coins - kMoneyBias) + ";;;;" + formatNumber(s.spiele) + ";" +
                               formatNumber(s.sonderspiele - kMoneyBias) + ";" + formatNumber(s.vol) + ";" +
                               std::to_string(s.auszahlquote) + ";" + formatNumber(s.muenzspeicher - kMoneyBias) +
                               ";" + std::to_string(s.ultra_sonderspiele) + ";" + std::to_string(s.jackpot_L) + ";" +
                               std::to_string(s.jackpot_R) + ";" + std::to_string(s.kwiba_risk) + ";" +
                               std::to_string(s.bonus_links_aktiv) + ";" + std::to_string(s.bonus_rechts_aktiv) + ";;ok";
  EXPECT_EQ(reply["daten"], expected);
  EXPECT_EQ(reply["daten"], "1000;;;;0;0;30;100;400;0;1;1;0;0;0;;ok");
}

TEST(WebProtocol, NumbersAreWrittenAsPlainDecimals) {
  const std::pair<double, const char*> cases[] = {
      {1500, "1500"}, {0.1, "0.1"}, {-25.5, "-25.5"}, {1e12, "1000000000000"}, {1e-7, "0.0000001"}, {0, "0"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(formatNumber(value), text);
}

TEST(WebProtocol, NegativeZeroIsStoredAsZero) {
  Request read = readRequest(with(kSave, "coins", "-0"));
  ASSERT_TRUE(std::holds_alternative<SaveRequest>(read));
  EXPECT_EQ(webtest::replyVariables(loadReply(std::get<SaveRequest>(read).stand))["daten"].substr(0, 2), "0;");
}

}  // namespace
}  // namespace kwiba::server
