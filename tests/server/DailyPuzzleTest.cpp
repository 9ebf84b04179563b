// The daily puzzle against a real server on a test clock: one board a day
// for everyone, solve times, the streak over consecutive days and its break
// after a missed day, and the day's ranking. Compiled for SQLite and PostgreSQL.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "server/daily/DailyRules.h"
#include "tests/server/TestServer.h"

namespace wstest {
namespace {

#ifdef WS_SERVER_TEST_PG
constexpr Backend kBackend = Backend::Postgres;
#else
constexpr Backend kBackend = Backend::Sqlite;
#endif

using wsnet::ReplyDict;
constexpr std::int64_t kDay = 86400;

nlohmann::ordered_json Config() {
  auto c = TestConfigJson();
  // The fixed date lies two days after the test clock's first day. Its category and difficulty are
  // outside the two lists, so a fixed board cannot be mistaken for a drawn one. The ranking limit
  // of 2 is smaller than the number of players who solve in the ranking test.
  c["daily"] = {{"categories", {"Animals", "Food", "Space"}},
                {"difficulties", {0, 2}},
                {"seedSalt", 7},
                {"rankingLimit", 2},
                {"fixed", {{"2026-12-25", {{"seed", 42}, {"category", "Ocean"}, {"difficulty", 3}}}}}};
  // The tests move the clock by whole days and go on using the same sid, so the session has to
  // outlast those jumps.
  c["sessionTtlSeconds"] = 30 * kDay;
  return c;
}

struct Player {
  std::string device, sid;
};

class DailyPuzzleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<TestServer>(kBackend, Config());
    ASSERT_TRUE(server->Ok()) << server->Error();
  }
  Player Join(const std::string& device) {
    Player p{device, server->Login(device)};
    // EXPECT is used because gtest's ASSERT macros need a function that returns void.
    EXPECT_FALSE(p.sid.empty());
    return p;
  }
  ReplyDict Call(const Player& p, const std::string& path,
                 const std::function<void(wsnet::JsonWriter&)>& extra = {}) {
    auto w = TestServer::Common(p.device, p.sid);
    if (extra) extra(w);
    auto reply = server->Post(path, w);
    EXPECT_TRUE(reply.has_value()) << path;
    // A missing reply is recorded as a failure and replaced by an empty object, so the caller
    // still gets a dictionary to query.
    return reply ? *reply : *ReplyDict::Parse("{}");
  }
  ReplyDict Today(const Player& p) { return Call(p, "/dailypuzzle.php"); }
  // Both values are the client's claim. Tests pass a wrong day or an impossible time here to see
  // what the server makes of it.
  ReplyDict Solve(const Player& p, std::int64_t day, std::int64_t seconds) {
    return Call(p, "/dailysolve.php", [&](auto& w) {
      w.Add("day", static_cast<long long>(day));
      w.Add("seconds", static_cast<long long>(seconds));
    });
  }
  // Starts today's board, plays `seconds` on the server's clock and solves it.
  ReplyDict Play(const Player& p, std::int64_t seconds) {
    const auto start = Call(p, "/dailystart.php");
    EXPECT_EQ(start.String("result"), "success") << start.Dump();
    // The clock belongs to the server, so this moves time for all players of the test and not just
    // for `p`.
    server->Advance(seconds);
    return Solve(p, *start.Long("day"), seconds);
  }

  std::unique_ptr<TestServer> server;
};

TEST_F(DailyPuzzleTest, EveryPlayerGetsTheSameBoardOfTheDayAndANewOneTheNextDay) {
  const Player a = Join("daily-a"), b = Join("daily-b");
  const auto ra = Today(a), rb = Today(b);
  ASSERT_EQ(ra.String("result"), "success") << ra.Dump();
  EXPECT_EQ(ra.String("date"), "2026-12-23");
  EXPECT_EQ(ra.String("state"), "new");
  for (const char* key : {"seed", "category", "date"}) EXPECT_EQ(ra.String(key), rb.String(key)) << key;
  EXPECT_EQ(ra.Long("difficulty"), rb.Long("difficulty"));
  const std::vector<std::string> drawn{"Animals", "Food", "Space"};
  // The category is checked against the configured list and not against one value, so the test
  // does not depend on how the draw works.
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), *ra.String("category")), drawn.end());

  server->Advance(kDay);
  const auto next = Today(a);
  EXPECT_EQ(*next.Long("day"), *ra.Long("day") + 1);
  EXPECT_NE(next.String("seed"), ra.String("seed"));
  // A date the operator fixed gives the fixed board.
  server->Advance(kDay);
  // Two advances of one day lead from 2026-12-23 to 2026-12-25, the date with the fixed board.
  const auto fixed = Today(b);
  EXPECT_EQ(fixed.String("seed"), "42");
  EXPECT_EQ(fixed.String("category"), "Ocean");
  EXPECT_EQ(fixed.Long("difficulty"), 3);
}

TEST_F(DailyPuzzleTest, SolveRecordsTheTimeOnceAndNeverLongerThanTheServerSaw) {
  const Player a = Join("daily-a");
  // Not started: nothing recorded.
  auto r = Solve(a, *Today(a).Long("day"), 30);
  EXPECT_EQ(r.Long("status"), -5) << r.Dump();
  EXPECT_EQ(Today(a).String("state"), "new");

  ASSERT_EQ(Call(a, "/dailystart.php").String("state"), "started");
  server->Advance(40);
  // The client claims more time than passed: the server's 40 s hold.
  r = Solve(a, *Today(a).Long("day"), 500);
  ASSERT_EQ(r.String("result"), "success") << r.Dump();
  EXPECT_EQ(r.String("state"), "solved");
  EXPECT_EQ(r.Long("seconds"), 40);
  EXPECT_EQ(r.Bool("recorded"), true);
  // A second solve changes nothing.
  r = Solve(a, *r.Long("day"), 5);
  // The claimed 5 seconds would be a better time, but the first recorded 40 stay.
  EXPECT_EQ(r.Long("seconds"), 40);
  EXPECT_EQ(r.Bool("recorded"), false);

  struct Bad {
    std::int64_t dayOffset, seconds, status;
  };
  // The first case sends yesterday's day number and gets -5. The other two send zero and negative
  // seconds and get -2.
  for (const Bad& bad : {Bad{-1, 10, -5}, Bad{0, 0, -2}, Bad{0, -3, -2}}) {
    // The seconds differ in each case, so they give each one a fresh device: daily-bad10,
    // daily-bad0 and daily-bad-3.
    const Player p = Join("daily-bad" + std::to_string(bad.seconds));
    Call(p, "/dailystart.php");
    // With 20 seconds passed, the 10 seconds of the first case are plausible, which leaves the day
    // as its one wrong value.
    server->Advance(20);
    r = Solve(p, *Today(p).Long("day") + bad.dayOffset, bad.seconds);
    EXPECT_EQ(r.Long("status"), bad.status) << r.Dump();
    // A refused solve leaves the board started, so the player can still send a correct one.
    EXPECT_EQ(Today(p).String("state"), "started");
  }
}

TEST_F(DailyPuzzleTest, StreakGrowsOverConsecutiveDaysAndBreaksAfterAMissedDay) {
  const Player a = Join("daily-a");
  EXPECT_EQ(Today(a).Long("streak"), 0);
  EXPECT_EQ(Play(a, 60).Long("streak"), 1);
  server->Advance(kDay);
  EXPECT_EQ(Today(a).Long("streak"), 1) << "yesterday's solve still counts until today is over";
  EXPECT_EQ(Play(a, 60).Long("streak"), 2);
  // The solves were on the 23rd and 24th and the clock now goes to the 26th. The 25th stays empty,
  // so the streak falls to 0 while the best streak keeps its 2.
  server->Advance(2 * kDay);  // a day without a solve
  auto r = Today(a);
  EXPECT_EQ(r.Long("streak"), 0);
  EXPECT_EQ(r.Long("bestStreak"), 2);
  r = Play(a, 60);
  EXPECT_EQ(r.Long("streak"), 1);
  EXPECT_EQ(r.Long("bestStreak"), 2);
}

TEST_F(DailyPuzzleTest, RankingListsTheFastestAndThePlayersOwnPlace) {
  const Player a = Join("daily-a"), b = Join("daily-b"), c = Join("daily-c"), late = Join("daily-late");
  // All four start before the clock moves 100 seconds, so the claimed 50 and 80 are below the time
  // the server saw and are recorded unchanged.
  for (const Player* p : {&a, &b, &c, &late}) Call(*p, "/dailystart.php");
  server->Advance(100);
  ASSERT_EQ(Solve(b, *Today(b).Long("day"), 50).String("result"), "success");
  ASSERT_EQ(Solve(c, *Today(c).Long("day"), 80).String("result"), "success");
  // This second puts a's solve after b's. Both took 50 seconds, so the earlier solve ranks first:
  // b is 1, a is 2 and c is 3.
  server->Advance(1);
  ASSERT_EQ(Solve(a, *Today(a).Long("day"), 50).String("result"), "success");  // same time, later

  auto r = Call(c, "/dailyranking.php");
  ASSERT_EQ(r.String("result"), "success") << r.Dump();
  const auto top = r.List("top").value_or(std::vector<wsnet::ReplyValue>{});
  ASSERT_EQ(top.size(), 2u) << "the configured length";
  std::vector<std::int64_t> seconds;
  for (const auto& row : top) seconds.push_back(row.AsMap()->Long("seconds").value_or(-1));
  EXPECT_EQ(seconds, (std::vector<std::int64_t>{50, 50}));
  // The own place is given even beyond the listed rows: c is third while the list holds two.
  EXPECT_EQ(r.Long("place"), 3);
  EXPECT_EQ(r.Long("seconds"), 80);
  EXPECT_EQ(Call(a, "/dailyranking.php").Long("place"), 2);
  EXPECT_EQ(Call(late, "/dailyranking.php").Long("place"), 0) << "unsolved: no place";
}

TEST(DailyRulesTest, MalformedSectionsAreRefused) {
  // Each entry breaks one rule: wrong section type, missing or empty categories, a category that
  // is not a string, a negative difficulty, a zero ranking limit, a date in another format, and a
  // fixed board without a category.
  const char* bad[] = {
      R"({"daily": []})",
      R"({"daily": {}})",
      R"({"daily": {"categories": []}})",
      R"({"daily": {"categories": ["A", 3]}})",
      R"({"daily": {"categories": ["A"], "difficulties": [-1]}})",
      R"({"daily": {"categories": ["A"], "rankingLimit": 0}})",
      R"({"daily": {"categories": ["A"], "fixed": {"25.12.2026": {"seed": 1, "category": "A", "difficulty": 0}}}})",
      R"({"daily": {"categories": ["A"], "fixed": {"2026-12-25": {"seed": 1, "difficulty": 0}}}})",
  };
  for (const char* text : bad) {
    wsserver::DailyRules rules;
    std::string error;
    EXPECT_FALSE(wsserver::ParseDailyRules(nlohmann::ordered_json::parse(text), rules, error)) << text;
    EXPECT_NE(error.find("daily"), std::string::npos) << text;
  }
  // A missing section is valid and leaves the daily puzzle switched off, unlike an empty one,
  // which is refused above.
  wsserver::DailyRules none;
  std::string error;
  ASSERT_TRUE(wsserver::ParseDailyRules(nlohmann::ordered_json::parse("{}"), none, error));
  EXPECT_FALSE(none.enabled);
}

}  // namespace
}  // namespace wstest
