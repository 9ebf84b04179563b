// The withdrawal views' decisions: the points and choice checks, the
// payout-address checks, the request's fields and the record rows.
#include <gtest/gtest.h>

#include "activities/withdraw/WithdrawRules.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"

namespace {

class WithdrawRulesTest : public ::testing::Test {
 protected:
  // Runs once for the suite. The expected strings, such as "Paid" or "30 USD", depend on the text
  // tables, so the root is set before they are loaded, and from the source folder, whatever the
  // working folder.
  static void SetUpTestSuite() {
    ResourceText::SetRoot(std::string(WS_SOURCE_DIR) + "/resources");
    LocalizeUtil::Reload();
  }
};

TEST_F(WithdrawRulesTest, WithdrawNeedsThePointsOfTheTierThenAMethodAndAnAmount) {
  using C = WithdrawRules::Check;
  struct Case {
    int score, index;
    WithdrawType type;
    WithdrawMoney money;
    C expected;
  };
  // The first tier costs 300000 points, so 299999 is refused by one point. Points are judged
  // before the choice: the last case has no amount chosen either, yet it gets the points answer.
  const Case cases[] = {
      {299999, 0, WithdrawType::Paypal, WithdrawMoney::Money10, C::NotEnoughPoints},
      {300000, 0, WithdrawType::None, WithdrawMoney::Money10, C::ChooseMethodAndAmount},
      {300000, 0, WithdrawType::Paypal, WithdrawMoney::Money10, C::OpenForm},
      {300000, 0, WithdrawType::Amazon, WithdrawMoney::None, C::ChooseMethodAndAmount},
      {450000, 2, WithdrawType::Amazon, WithdrawMoney::Money50, C::NotEnoughPoints},
      {900000, 5, WithdrawType::Amazon, WithdrawMoney::None, C::NotEnoughPoints},  // no such fixed tier
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithdrawRules::WithdrawalClick(c.score, c.index, c.type, c.money), c.expected)
        << c.score << " " << c.index;
  EXPECT_EQ(WithdrawRules::MoneyOfIndex(1), WithdrawMoney::Money20);
  // An index past the three fixed amounts gives None and not the last amount.
  EXPECT_EQ(WithdrawRules::MoneyOfIndex(3), WithdrawMoney::None);
}

TEST_F(WithdrawRulesTest, OnlyAnEmailAddressPassesTheForm) {
  struct Case {
    const char* address;
    bool ok;
  };
  // Each refused address breaks one thing, such as an empty part, a second @, a space, or a domain
  // without a dot or ending in one.
  const Case cases[] = {{"me@example.com", true},   {"a.b+c@mail.co.uk", true}, {"me@", false},
                        {"@example.com", false},    {"me@example", false},      {"me@@example.com", false},
                        {"me @example.com", false}, {"me@example.", false},     {"", false}};
  for (const auto& c : cases) EXPECT_EQ(WithdrawRules::IsMail(c.address), c.ok) << c.address;
  EXPECT_TRUE(WithdrawRules::IsMailSame("me@example.com", "me@example.com"));
  EXPECT_FALSE(WithdrawRules::IsMailSame("me@example.com", "me@example.org"));
}

TEST_F(WithdrawRulesTest, TheRequestCarriesItsFieldsInTheServersOrder) {
  // Compares the whole string, so a changed field order fails as well as a changed value. Money20
  // is sent as type 2 and Paypal as way 4.
  EXPECT_EQ(
      WithdrawRules::RedeemJson("com.ws", "dev-1", "S1", WithdrawMoney::Money20, "me@example.com",
                                WithdrawType::Paypal),
      R"({"appId":"com.ws","deviceId":"dev-1","sid":"S1","type":2,"openId":"me@example.com","unionId":"","way":4})");
}

TEST_F(WithdrawRulesTest, RecordRowsShowMoneyWithItsUnitAndEachState) {
  // 10000 points make one unit and trailing zeros are dropped. 123456 points are 12.3456, shown
  // rounded as 12.35.
  EXPECT_EQ(WithdrawRules::MoneyOfPoints(5000), "0.5");
  EXPECT_EQ(WithdrawRules::MoneyOfPoints(10000), "1");
  EXPECT_EQ(WithdrawRules::MoneyOfPoints(3500), "0.35");
  EXPECT_EQ(WithdrawRules::MoneyOfPoints(123456), "12.35");

  // The fourth field selects the kind of row: 201 gives a gift with a plus sign, 101 an exchange
  // without one, and 100 a row that is not shown. The exchange of 300000 points reads 300000 /
  // 10000 = 30 USD.
  const auto gift = WithdrawRules::InitData({1, "t", 5000, 201, 52004, 0, ""});
  EXPECT_EQ(gift.num, "+0.5 USD");
  EXPECT_EQ(gift.state, "Round Completed Gift");
  const auto exchange = WithdrawRules::InitData({2, "t", 300000, 101, 0, 0, ""});
  EXPECT_EQ(exchange.num, "30 USD");
  EXPECT_EQ(exchange.state, "Exchange");
  EXPECT_FALSE(WithdrawRules::InitData({3, "t", 100, 100, 0, 0, ""}).shown);

  struct Case {
    const char* code;
    const char* state;
  };
  const Case cases[] = {{"PENDING", "Waiting for review"}, {"SUCCESS", "Paid"}, {"FAIL", "Cash out failed"}};
  for (const auto& c : cases) {
    // The amount is a float, and the row must show 0.35 without a tail of binary digits.
    const auto row = WithdrawRules::InitChangeData({1, "2026-12-25 10:00:00", 0.35f, c.code});
    EXPECT_EQ(row.num, "0.35 USD");
    EXPECT_EQ(row.state, c.state) << c.code;
  }
}

}  // namespace
