// Dragon gains from timestamps and the dividend section of the configuration.
#include <gtest/gtest.h>

#include <map>

#include "server/profit/ProfitAccrual.h"
#include "server/profit/ProfitRules.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t kRate = 10000;     // micro-yuan per dragon and minute
constexpr std::int64_t kT0 = 1797984000;  // a server-day morning

// A gain is paid for whole minutes only, and the returned mark moves by just those minutes. After
// 90 seconds one minute is paid and the mark stands at 60, so the other 30 seconds count towards
// the next claim.
TEST(ProfitAccrualTest, GainIsRateTimesWholeMinutesAndTheRestCarries) {
  struct Case {
    const char* what;
    std::int64_t since, now, dragons;
    // The expected mark is what the next claim starts from. With a clock set back it stays where
    // it was, so time already paid for cannot be earned again.
    std::int64_t minutes, gain, mark;
  };
  const Case cases[] = {
      {"less than a minute", kT0, kT0 + 59, 1, 0, 0, kT0},
      {"exactly one minute", kT0, kT0 + 60, 1, 1, kRate, kT0 + 60},
      {"a minute and a half keeps the half", kT0, kT0 + 90, 1, 1, kRate, kT0 + 60},
      {"three dragons", kT0, kT0 + 600, 3, 10, 30 * kRate, kT0 + 600},
      {"a whole day", kT0, kT0 + 86400, 1, 1440, 1440 * kRate, kT0 + 86400},
      {"two days and 59 s", kT0, kT0 + 2 * 86400 + 59, 2, 2880, 2 * 2880 * kRate, kT0 + 2 * 86400},
      {"no dragon moves the mark but earns nothing", kT0, kT0 + 125, 0, 2, 0, kT0 + 120},
      {"a clock set back takes nothing", kT0, kT0 - 3600, 1, 0, 0, kT0},
  };
  for (const auto& c : cases) {
    const auto a = ProfitAccrual::Permanent(c.since, c.now, c.dragons, kRate);
    EXPECT_EQ(a.minutes, c.minutes) << c.what;
    EXPECT_EQ(a.gain, c.gain) << c.what;
    EXPECT_EQ(a.since, c.mark) << c.what;
  }
}

// The six claims pay 0, 1, 0, 59, 1379 and 1 minutes, together the 1440 of a single claim. Moving
// the mark to now instead would lose the started minute at each claim.
TEST(ProfitAccrualTest, ClaimsAtAnyMinutesAddUpToTheWholeMinutesOfTheSpan) {
  // Claims at uneven moments (a restart only re-reads the mark) give the same total as one claim at the end.
  const std::int64_t moments[] = {kT0 + 1,        kT0 + 61,        kT0 + 119,
                                  kT0 + 3600 + 7, kT0 + 86400 - 1, kT0 + 86400 + 30};
  std::int64_t mark = kT0, total = 0;
  for (const auto now : moments) {
    const auto a = ProfitAccrual::Permanent(mark, now, 2, kRate);
    EXPECT_EQ(a.gain, a.minutes * 2 * kRate);
    // No claim may pay more than the time since the last mark allows.
    EXPECT_LE(a.gain, (now - mark) / 60 * 2 * kRate);
    // Carries the returned mark into the next claim, as a stored one would be.
    mark = a.since;
    total += a.gain;
  }
  EXPECT_EQ(total, ProfitAccrual::Permanent(kT0, kT0 + 86400 + 30, 2, kRate).gain);
}

// A limited dragon earns up to its end, however late the claim: 1800 seconds give 30 minutes even
// when claimed after 7200.
TEST(ProfitAccrualTest, LimitedDragonStopsAtItsEndAndPartialMinutesRoundDown) {
  struct Case {
    const char* what;
    std::int64_t since, end, now, gain;
  };
  const Case cases[] = {
      {"running", kT0, kT0 + 1800, kT0 + 600, 10 * kRate},
      {"claimed after its end", kT0, kT0 + 1800, kT0 + 7200, 30 * kRate},
      {"already taken up to its end", kT0 + 1800, kT0 + 1800, kT0 + 7200, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProfitAccrual::Limited(c.since, c.end, c.now, kRate).gain, c.gain) << c.what;
  // Partial values the seconds beyond the last whole minute: 30 seconds of two dragons are worth
  // one dragon minute.
  EXPECT_EQ(ProfitAccrual::Partial(kT0, kT0 + 30, 2, kRate), kRate);
  // At a rate of 60 each second is worth 1, so 59 seconds give 59 and are not rounded up to a
  // minute.
  EXPECT_EQ(ProfitAccrual::Partial(kT0, kT0 + 59, 1, 60), 59);
  // Two full minutes leave no rest, so nothing is due here.
  EXPECT_EQ(ProfitAccrual::Partial(kT0, kT0 + 120, 1, kRate), 0);
}

// A valid section is read into wheels and odds, then a list of broken ones must each be refused
// with a message.
TEST(ProfitRulesTest, ReadsWheelsAndTicketsAndRefusesBadValues) {
  const auto good = Json::parse(R"({"profit": {"gainMicrosPerMinute": 5, "sonsPerDragon": 2,
    "wheels": [{"type": 2, "sonCount": 3, "prizes": [
      {"prizeId": 1, "descr": "30", "kind": "dragon", "count": 30, "weight": 3},
      {"prizeId": 2, "descr": "none", "cate": 6, "weight": 1}]}],
    "tickets": [{"type": 7, "amount": 1, "limit": 1}]}})");
  ProfitRules rules;
  std::string error;
  ASSERT_TRUE(ParseProfitRules(good, rules, error)) << error;
  // The section has no switch of its own in this text; being present is enough to turn the feature
  // on.
  EXPECT_TRUE(rules.enabled);
  ASSERT_NE(rules.FindWheel(2), nullptr);
  EXPECT_EQ(rules.FindWheel(1), nullptr);
  EXPECT_EQ(rules.FindWheel(2)->prizes[0].kind, BonusPrizeKind::LimitedDragon);
  // Tickets 0..2 land on the first cell, 3 on the second.
  EXPECT_EQ(rules.FindWheel(2)->CellOfTicket(2), 0u);
  // Tickets are spread over the cells by weight: with weights 3 and 1 the first cell owns 0 to 2
  // and the second owns 3.
  EXPECT_EQ(rules.FindWheel(2)->CellOfTicket(3), 1u);
  const auto odds = rules.Odds();
  // One table for the configured wheel and a second one that this text does not define.
  ASSERT_EQ(odds.size(), 2u);
  EXPECT_EQ(odds[0]["table"], "bonuswheel2");
  // Weight 3 out of a total of 4.
  EXPECT_DOUBLE_EQ(odds[0]["prizes"][0]["probability"].get<double>(), 0.75);
  EXPECT_DOUBLE_EQ(odds[1]["prizes"][4]["probability"].get<double>(), 0.2);

  const std::map<std::string, std::string> bad = {
      {"wheel type 5", R"({"profit": {"wheels": [{"type": 5, "prizes": [{"prizeId": 1, "weight": 1}]}]}})"},
      {"no weight", R"({"profit": {"wheels": [{"type": 1, "prizes": [{"prizeId": 1, "weight": 0}]}]}})"},
      {"unknown kind", R"({"profit": {"wheels": [{"type": 1, "prizes": [{"kind": "car", "weight": 1}]}]}})"},
      {"paying prize of 0",
       R"({"profit": {"wheels": [{"type": 1, "prizes": [{"kind": "points", "weight": 1}]}]}})"},
      {"repeated prize", R"({"profit": {"wheels": [{"type": 1, "prizes": [{"prizeId": 1, "weight": 1},
                             {"prizeId": 1, "weight": 1}]}]}})"},
      {"no invitee count", R"({"profit": {"sonsPerDragon": 0}})"},
      {"ticket of nothing", R"({"profit": {"tickets": [{"type": 1, "amount": 0}]}})"},
      {"wrong type", R"({"profit": {"gainMicrosPerMinute": "a lot"}})"},
  };
  for (const auto& [what, text] : bad) {
    // Fresh for every case, so a message left by an earlier one cannot satisfy the check.
    ProfitRules r;
    std::string e;
    EXPECT_FALSE(ParseProfitRules(Json::parse(text), r, e)) << what;
    EXPECT_FALSE(e.empty()) << what;
  }
  // A configuration without the section is valid: parsing succeeds, the feature stays off and no
  // odds are published.
  ProfitRules none;
  ASSERT_TRUE(ParseProfitRules(Json::object(), none, error));
  EXPECT_FALSE(none.enabled);
  EXPECT_TRUE(none.Odds().empty());
}

}  // namespace
}  // namespace wsserver
