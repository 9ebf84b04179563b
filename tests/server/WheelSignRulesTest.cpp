// The wheel's draw against its published odds, the spin check code, the
// sign-in slot states and the configuration checks of both.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "server/config/EconomyConfig.h"
#include "server/economy/ServerClock.h"
#include "server/odds/OddsTable.h"
#include "server/sign/SignBook.h"
#include "server/wheel/WheelDraw.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

// Builds an enabled wheel with one prize per weight. Ids count up from 70000 and prizes in tens,
// so {999, 1} gives prize 70000 worth 0 with weight 999 and prize 70001 worth 10 with weight 1.
WheelRules RulesOf(const std::vector<std::int64_t>& weights) {
  WheelRules r;
  r.enabled = true;
  for (std::size_t i = 0; i < weights.size(); ++i)
    r.prizes.push_back({static_cast<int>(70000 + i), "p" + std::to_string(i), static_cast<std::int64_t>(i) * 10,
                        weights[i]});
  return r;
}

// Pearson's chi-square of observed slot counts against the published probabilities.
double ChiSquare(const WheelRules& rules, int draws, std::uint64_t seed) {
  // A fixed seed repeats the same engine output on each run, so a test that passes does not fail
  // later by chance.
  std::mt19937_64 engine(seed);
  std::vector<int> seen(rules.prizes.size());
  // at() throws on a slot outside the table, so a bad index fails the test instead of writing past
  // the vector.
  for (int i = 0; i < draws; ++i) ++seen.at(WheelDraw::Draw(rules, engine));
  const auto published = OddsTable::Wheel(rules)["prizes"];
  double chi = 0;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    const double expected = published[i]["probability"].get<double>() * draws;
    // An impossible prize would divide by zero below. It must have no hits at all, and it adds
    // nothing to the sum or to the degrees of freedom.
    if (expected == 0) {
      EXPECT_EQ(seen[i], 0) << "a prize of weight 0 was drawn";
      continue;
    }
    // With weights {999, 1} and 100000 draws the rare slot expects 100 hits; 110 hits add 10 * 10
    // / 100 = 1 to the sum.
    chi += (seen[i] - expected) * (seen[i] - expected) / expected;
  }
  return chi;
}

TEST(WheelOddsTest, HundredThousandSpinsMatchThePublishedOdds) {
  // The development wheel as shipped, and skewed tables with a rare and an impossible prize.
  std::ifstream file(std::string(WS_SOURCE_DIR) + "/etc/economy-server.dev.json");
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  const auto dev = EconomyConfig::Parse(text.str(), error);
  // Stop here on a refused configuration, since the lines below dereference the optional.
  ASSERT_TRUE(dev) << error;
  ASSERT_TRUE(dev->wheel.enabled);
  // Critical values of chi-square at p = 0.001 for the tables' degrees of freedom.
  struct Case {
    WheelRules rules;
    // Degrees of freedom are the slots with a weight above zero, less one: six give 5 and 20.515,
    // five give 4 and 18.467, two give 1 and 10.828. The development wheel's row assumes six
    // weighted prizes, so a weight of 0 there needs another value.
    double critical;
  } cases[] = {{dev->wheel, 20.515}, {RulesOf({1, 400, 20, 300, 49, 230}), 20.515},
               {RulesOf({5, 5, 5, 5, 5, 0}), 18.467}, {RulesOf({999, 1}), 10.828}};
  for (const auto& c : cases) {
    // The rarest prizes have weight 1 in 1000, so 100000 draws still expect 100 hits, enough for
    // the chi-square approximation to hold.
    const double chi = ChiSquare(c.rules, 100000, 20261225);
    EXPECT_LT(chi, c.critical) << "the draw does not follow the published odds";
  }
}

TEST(WheelOddsTest, TheChiSquareCheckSeesADrawThatIsOffByOneSlot) {
  // A draw shifted by one ticket moves the whole weight of a one-ticket prize.
  auto rules = RulesOf({1, 1, 1, 1, 1, 1});
  auto shifted = rules;
  shifted.prizes[0].weight = 0;
  shifted.prizes[1].weight = 2;
  std::mt19937_64 engine(7);
  std::vector<int> seen(6);
  for (int i = 0; i < 60000; ++i) ++seen.at(WheelDraw::Draw(shifted, engine));
  double chi = 0;
  // Each of six equal slots expects 10000 of the 60000 draws. Slot 0 gets none and slot 1 about
  // 20000, which adds about 10000 each, so the sum is near 20000 and far past the limit.
  for (int s : seen) chi += (s - 10000.0) * (s - 10000.0) / 10000.0;
  EXPECT_GT(chi, 20.515);
}

TEST(WheelOddsTest, TicketsMapToSlotsByTheirWeightRanges) {
  const auto rules = RulesOf({3, 0, 2, 5});
  // The weights add up to 10, so tickets run from 0 to 9: 0 to 2 is slot 0, 3 and 4 slot 2, 5 to 9
  // slot 3. Slot 1 has an empty range and is skipped. The cases sit on both ends of each range.
  const std::pair<std::int64_t, std::size_t> cases[] = {{0, 0}, {2, 0}, {3, 2}, {4, 2}, {5, 3}, {9, 3}};
  for (auto [ticket, slot] : cases) EXPECT_EQ(rules.SlotOfTicket(ticket), slot) << ticket;
  const auto odds = OddsTable::Wheel(rules)["prizes"];
  EXPECT_DOUBLE_EQ(odds[0]["probability"].get<double>(), 0.3);
  EXPECT_DOUBLE_EQ(odds[1]["probability"].get<double>(), 0.0);
}

TEST(WheelOddsTest, SpinCheckCode) {
  WheelRules rules;
  rules.seccodeConstant = 1000;
  rules.seccodeBase = 97;
  // The code is (count + constant / (count + 1)) % base with integer division. Count 9 gives 9 +
  // 1000 / 10 = 109 and so 12; from count 1000 on the quotient is 0 and only the count remains.
  const std::pair<std::int64_t, std::int64_t> cases[] = {{0, 1000 % 97}, {1, (1 + 500) % 97}, {9, (9 + 100) % 97},
                                                         {1000, 1000 % 97}, {5000, 5000 % 97}};
  for (auto [count, code] : cases) EXPECT_EQ(rules.Seccode(count), code) << count;
}

TEST(WheelOddsTest, BadWheelSectionsAreRefused) {
  // A list the parser accepts, so the cases built on it can fail only for the field set beside it.
  // One weight is enough; the other prizes leave theirs out.
  const char* prizes6 = R"([{"prizeId":1,"weight":1},{"prizeId":2},{"prizeId":3},{"prizeId":4},{"prizeId":5},{"prizeId":6}])";
  const std::pair<std::string, const char*> cases[] = {
      {R"({"prizes": []})", "six prizes"},
      {R"({"prizes": [{"prizeId":1,"weight":0},{"prizeId":2},{"prizeId":3},{"prizeId":4},{"prizeId":5},{"prizeId":6}]})",
       "no prize has a weight"},
      {R"({"prizes": [{"prizeId":1,"weight":1},{"prizeId":1},{"prizeId":3},{"prizeId":4},{"prizeId":5},{"prizeId":6}]})",
       "listed twice"},
      {R"({"prizes": [{"prizeId":1,"weight":-1},{"prizeId":2},{"prizeId":3},{"prizeId":4},{"prizeId":5},{"prizeId":6}]})",
       "negative"},
      {std::string(R"({"spinCost": -1, "prizes": )") + prizes6 + "}", "negative"},
      {std::string(R"({"seccodeBase": 1, "prizes": )") + prizes6 + "}", "seccodeBase"},
      {std::string(R"({"spinCost": "x", "prizes": )") + prizes6 + "}", "wrong type"},
  };
  for (const auto& [section, why] : cases) {
    WheelRules rules;
    std::string error;
    EXPECT_FALSE(ParseWheelRules(Json{{"wheel", Json::parse(section)}}, rules, error)) << section;
    // The second text is a part of the expected message, so rewording a parser error means
    // changing the table too. This also proves that the refusal came from the intended check.
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
  WheelRules none;
  std::string error;
  // A missing section is valid and leaves the wheel off, unlike an empty prize list, which is
  // refused above.
  EXPECT_TRUE(ParseWheelRules(Json::object(), none, error));
  EXPECT_FALSE(none.enabled) << "no section, no wheel";
}

// The window includes its first second and excludes its end: 43200 is open, 64799 still open,
// 64800 missed. A sign made today outranks the time of day, so the slot stays signed after it
// closes.
TEST(SignRulesTest, SlotStatusAtEachTimeOfDay) {
  const SignSlot slot{1, 12, 6, 500, 300};  // 12:00 to 18:00
  struct Case {
    std::int64_t second;
    bool signedToday, madeUp;
    SlotStatus status;
  } cases[] = {{0, false, false, SlotStatus::NotOpen},           {12 * 3600 - 1, false, false, SlotStatus::NotOpen},
               {12 * 3600, false, false, SlotStatus::Open},      {18 * 3600 - 1, false, false, SlotStatus::Open},
               {18 * 3600, false, false, SlotStatus::Missed},    {86399, false, false, SlotStatus::Missed},
               {13 * 3600, true, false, SlotStatus::Signed},     {20 * 3600, true, true, SlotStatus::MadeUp}};
  for (const auto& c : cases)
    EXPECT_EQ(SignBook::StatusAt(slot, c.second, c.signedToday, c.madeUp), c.status) << c.second;
}

TEST(SignRulesTest, BadSignSectionsAreRefused) {
  // A window may not run past midnight: 20 + 5 = 25 hours is refused, and so is a length of 0. In
  // the last case both tasks exist, so only a search along the "after" links finds the loop.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"sign": {"slots": [{"signId": 1, "beginHour": 20, "intervalHour": 5}]}})", "within one day"},
      {R"({"sign": {"slots": [{"signId": 1, "beginHour": 2, "intervalHour": 0}]}})", "within one day"},
      {R"({"sign": {"slots": [{"signId": 1}, {"signId": 1}]}})", "twice"},
      {R"({"sign": {"slots": [{"signId": 1, "prize": -5}]}})", "negative"},
      {R"({"cashSign": {"tasks": [{"signId": 60100, "signCount": 3}]}})", "no prize"},
      {R"({"cashSign": {"tasks": [{"signId": 60100, "signCount": 0, "prize": {}}]}})", "sign count"},
      {R"({"cashSign": {"tasks": [{"signId": 60101, "after": 60100, "prize": {}}]}})", "unknown task"},
      {R"({"cashSign": {"tasks": [{"signId": 60101, "after": 60101, "prize": {}}]}})", "unknown task"},
      {R"({"cashSign": {"tasks": [{"signId": 60101, "after": 60102, "prize": {}},
                                   {"signId": 60102, "after": 60101, "prize": {}}]}})", "loop"},
  };
  for (const auto& [text, why] : cases) {
    SignRules rules;
    std::string error;
    EXPECT_FALSE(ParseSignRules(Json::parse(text), rules, error)) << text;
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
}

TEST(ServerClockTestShift, OnlyATestServerMovesItsClock) {
  ServerClock clock(480, [] { return std::int64_t{1797984000}; });
  // The shift is refused until the test clock is enabled, and a refused call leaves the time as it
  // was.
  EXPECT_FALSE(clock.SetTestShift(86400));
  EXPECT_EQ(clock.Now(), 1797984000);
  clock.EnableTestClock();
  ASSERT_TRUE(clock.SetTestShift(86400 + 3600));
  // The start is 08:00 in the UTC+8 day; 25 hours later it is 09:00 on the next day.
  EXPECT_EQ(clock.Format(clock.Now()), "2026-12-24 09:00:00");
  EXPECT_EQ(clock.Day(clock.Now()), clock.Day(1797984000) + 1);
  // An out-of-range shift is refused and the earlier one stays in force, rather than being
  // cleared.
  EXPECT_FALSE(clock.SetTestShift(INT64_MAX / 2));
  EXPECT_EQ(clock.TestShift(), 86400 + 3600);
}

}  // namespace
}  // namespace wsserver
