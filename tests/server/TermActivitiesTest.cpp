// The quiz and the treasure lottery against a real server on a test clock:
// full terms, refusals that cost nothing, and settlement exactly once, also
// with two server processes on one database. Compiled for SQLite and PostgreSQL.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "server/db/Database.h"
#include "server/economy/ServerClock.h"
#include "server/quiz/QuizBook.h"
#include "server/raiders/RaidersBook.h"
#include "tests/server/TestServer.h"

namespace wstest {
namespace {

#ifdef WS_SERVER_TEST_PG
constexpr Backend kBackend = Backend::Postgres;
#else
constexpr Backend kBackend = Backend::Sqlite;
#endif

using wsnet::ReplyDict;

// Terms of an hour starting on the hour (server zone UTC+8); the last ten
// minutes of each are closed. The test clock starts at 08:00:00, a term's start.
nlohmann::ordered_json Config() {
  auto c = TestConfigJson();
  c["quiz"] = {{"periodSeconds", 3600}, {"breakSeconds", 600}, {"cost", 100},       {"countLimit", 3},
               {"basePrize", 100000},   {"poolPercent", 50},   {"bucketSize", 1000}};
  c["raiders"] = {{"numberLimit", 10}, {"countLimit", 6}, {"prize", 5000}, {"dailyTickets", 6}};
  c["scheduler"] = {{"intervalMs", 10}};
  c["sessionTtlSeconds"] = 86400;
  return c;
}

struct Player {
  std::string device, sid;
};

class TermActivitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<TestServer>(kBackend, Config());
    ASSERT_TRUE(server->Ok()) << server->Error();
  }

  Player Join(const std::string& device) {
    Player p{device, server->Login(device)};
    EXPECT_FALSE(p.sid.empty());
    return p;
  }
  ReplyDict Call(const Player& p, const std::string& path,
                 const std::function<void(wsnet::JsonWriter&)>& extra = {}) {
    auto w = TestServer::Common(p.device, p.sid);
    if (extra) extra(w);
    auto reply = server->Post(path, w);
    EXPECT_TRUE(reply.has_value()) << path;
    return reply ? *reply : *ReplyDict::Parse("{}");
  }
  ReplyDict Submit(const Player& p, int number) {
    return Call(p, "/submitnumber.php", [number](auto& w) { w.Add("number", number); });
  }
  ReplyDict Raid(const Player& p, int count) {
    return Call(p, "/exchangecatchnumber.php", [count](auto& w) { w.Add("count", count); });
  }
  std::int64_t Score(const Player& p) {
    const auto j =
        server->AdminJson("GET", std::string("/admin/player?appId=") + kAppId + "&deviceId=" + p.device);
    return j.value("score", std::int64_t{-1});
  }
  // Waits (at most 5 s) for the scheduler to settle what the clock made due.
  bool WaitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 500; ++i) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  static std::vector<std::int64_t> Ints(const ReplyDict& d, const char* key) {
    std::vector<std::int64_t> out;
    for (const auto& v : d.List(key).value_or(std::vector<wsnet::ReplyValue>{}))
      out.push_back(v.AsLong().value_or(-99));
    return out;
  }

  std::unique_ptr<TestServer> server;
};

TEST_F(TermActivitiesTest, QuizTermPaysTheGuessNearestTheAverageOnceAndShowsEachResultOnce) {
  const Player a = Join("quiz-a"), b = Join("quiz-b");
  auto r = Submit(a, 1000);
  ASSERT_EQ(r.String("result"), "success") << r.Dump();
  EXPECT_EQ(r.Long("score"), 900);
  EXPECT_EQ(Ints(r, "changeScoreList"), (std::vector<std::int64_t>{-100}));
  ASSERT_EQ(Submit(a, 2000).String("result"), "success");
  r = Submit(b, 1600);
  ASSERT_EQ(r.String("result"), "success");
  // Three submissions: the pool grew by half of each cost, the bars count them.
  EXPECT_EQ(r.Long("prize"), 100150);
  EXPECT_EQ(r.Long("allPlayersGuessCount"), 3);
  EXPECT_EQ(Ints(r, "numberDistriCountList"), (std::vector<std::int64_t>{0, 2, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Ints(r, "numberList"), (std::vector<std::int64_t>{1600}));
  EXPECT_EQ(r.String("endTime"), "2026-12-23 08:50:00");
  const std::int64_t termId = *r.Long("activityId");

  server->Advance(50 * 60);  // the draw
  ASSERT_TRUE(
      WaitFor([&] { return Call(a, "/getguessdata.php").String("requestSettlePreGuess") == "true"; }));
  // Average of 1000, 2000, 1600 is 1533; 1600 is nearest.
  EXPECT_EQ(Score(b), 1000 - 100 + 100150);
  EXPECT_EQ(Score(a), 800);

  for (const Player* p : {&a, &b}) {
    auto result = Call(*p, "/settlepreguess.php");
    ASSERT_EQ(result.String("result"), "success") << result.Dump();
    EXPECT_EQ(result.Long("activityId"), termId);
    EXPECT_EQ(result.Long("guessNumber"), 1533);
    EXPECT_EQ(result.Long("prize"), 100150);
    EXPECT_EQ(result.Long("guessCount"), 1);
    EXPECT_EQ(Ints(result, "preNumberList"),
              p == &a ? (std::vector<std::int64_t>{1000, 2000}) : (std::vector<std::int64_t>{1600}));
    EXPECT_EQ(Call(*p, "/getguessdata.php").String("requestSettlePreGuess"), "false");
    EXPECT_EQ(Call(*p, "/settlepreguess.php").String("result"), "error");
  }
  auto winners = Call(a, "/getguesswinningrecord.php", [](auto& w) { w.Add("isSelf", false); });
  EXPECT_EQ(winners.Long("totalPrize"), 100150);
  EXPECT_EQ(winners.Long("totalRecordCount"), 1);
  auto mine = Call(b, "/getguesswinningrecord.php", [](auto& w) { w.Add("isSelf", true); });
  ASSERT_EQ(mine.List("recordList")->size(), 1u);
  EXPECT_EQ(mine.List("recordList")->front().AsMap()->Long("guessNumber"), 1533);
  EXPECT_TRUE(Call(a, "/getguesswinningrecord.php", [](auto& w) { w.Add("isSelf", true); })
                  .List("recordList")
                  ->empty());
  // The next term opens at 09:00 with a fresh pool.
  server->Advance(10 * 60);
  auto next = Call(a, "/getguessdata.php");
  EXPECT_EQ(next.Long("activityId"), termId + 1);
  EXPECT_EQ(next.Long("prize"), 100000);
  EXPECT_TRUE(Ints(next, "numberList").empty());
}

TEST_F(TermActivitiesTest, RefusedSubmissionsCarryTheServersMessageAndCostNothing) {
  const Player a = Join("refuse-a");
  struct Case {
    const char* name;
    int number;
    std::int64_t advance;  // seconds before the submission
  };
  const Case cases[] = {
      {"below the range", -1, 0},
      {"above the range", 10000, 0},
      {"after the term's draw", 1234, 50 * 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->Advance(c.advance);
    auto r = Submit(a, c.number);
    EXPECT_EQ(r.String("result"), "error");
    EXPECT_EQ(r.Long("retCode"), -5);
    EXPECT_FALSE(r.String("retMsg").value_or("").empty());
    EXPECT_EQ(Score(a), 1000);
  }
  // Into the next term: three submissions allowed, the fourth refused.
  server->Advance(10 * 60);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Submit(a, 5000 + i).String("result"), "success");
  auto r = Submit(a, 42);
  EXPECT_EQ(r.String("retMsg"), "Out of times.");
  EXPECT_EQ(Score(a), 700);
  EXPECT_EQ(Ints(Call(a, "/getguessdata.php"), "numberList"), (std::vector<std::int64_t>{5000, 5001, 5002}));
}

TEST_F(TermActivitiesTest, SubmissionWithoutThePointsIsRefused) {
  auto config = Config();
  config["initScore"] = 150;
  server = std::make_unique<TestServer>(kBackend, config);
  ASSERT_TRUE(server->Ok()) << server->Error();
  const Player a = Join("poor");
  ASSERT_EQ(Submit(a, 10).String("result"), "success");
  auto r = Submit(a, 20);
  EXPECT_EQ(r.String("retMsg"), "Not enough points!");
  EXPECT_EQ(Score(a), 50);
  EXPECT_EQ(Call(a, "/getguessdata.php").Long("allPlayersGuessCount"), 1);
}

TEST_F(TermActivitiesTest, LotteryTermClosesWithItsLastNumberAndPaysItsHolderOnce) {
  const Player a = Join("raid-a"), b = Join("raid-b");
  auto data = Call(a, "/getcatchdata.php");
  EXPECT_EQ(data.Long("ticket"), 6);
  EXPECT_EQ(data.Long("catchNumberLimit"), 10);
  EXPECT_EQ(data.String("requestSettlePreCatch"), "false");

  auto r = Raid(a, 4);  // 08:00:00 gets 000..003
  ASSERT_EQ(r.String("result"), "success") << r.Dump();
  EXPECT_EQ(r.Long("ticket"), 2);
  EXPECT_EQ(r.String("firstCatchTime"), "2026-12-23 08:00:00");
  auto runs = r.List("numberList");
  ASSERT_EQ(runs->size(), 1u);
  EXPECT_EQ(runs->back().AsMap()->Long("number"), 0);
  EXPECT_EQ(runs->back().AsMap()->Long("count"), 3);

  struct Refusal {
    const char* name;
    const Player* player;
    int count;
  };
  for (const auto& c : {Refusal{"no count", &a, 0}, Refusal{"more coupons than held", &a, 3},
                        Refusal{"more than a player may hold", &b, 7}}) {
    SCOPED_TRACE(c.name);
    auto refused = Raid(*c.player, c.count);
    EXPECT_EQ(refused.String("result"), "error");
    EXPECT_EQ(refused.Long("retCode"), -5);
    EXPECT_FALSE(refused.String("retMsg").value_or("").empty());
  }
  EXPECT_EQ(Call(a, "/getcatchdata.php").Long("allPlayersCatchCount"), 4);

  server->Advance(5 * 60 + 30);  // 08:05:30 takes the last six
  r = Raid(b, 6);
  ASSERT_EQ(r.String("result"), "success") << r.Dump();
  EXPECT_EQ(r.Long("allPlayersCatchCount"), 10);
  EXPECT_EQ(r.List("numberList")->back().AsMap()->Long("number"), 4);
  const std::int64_t termId = *r.Long("activityId");

  // 80000 x 80530 = 6442400000: digits 4-6 from the right are 400, modulo 10 numbers: 0, held by a.
  ASSERT_TRUE(
      WaitFor([&] { return Call(a, "/getcatchdata.php").String("requestSettlePreCatch") == "true"; }));
  EXPECT_EQ(Score(a), 1000 + 5000);
  EXPECT_EQ(Score(b), 1000);
  auto result = Call(a, "/settleprecatch.php");
  ASSERT_EQ(result.String("result"), "success") << result.Dump();
  EXPECT_EQ(result.Long("activityId"), termId);
  EXPECT_EQ(result.Long("catchNumber"), 0);
  EXPECT_EQ(result.Long("catchCount"), 1);
  EXPECT_EQ(result.String("firstCatchTime"), "2026-12-23 08:00:00");
  EXPECT_EQ(result.String("endTime"), "2026-12-23 08:05:30");
  EXPECT_EQ(result.Long("score"), 6000);
  EXPECT_EQ(Ints(result, "changeScoreList"), (std::vector<std::int64_t>{5000}));
  EXPECT_EQ(Call(a, "/settleprecatch.php").String("result"), "error");
  auto lost = Call(b, "/settleprecatch.php");
  EXPECT_TRUE(Ints(lost, "changeScoreList").empty());
  EXPECT_EQ(lost.List("preNumberList")->front().AsMap()->Long("count"), 5);

  auto recent = Call(b, "/getcatchwinningrecord.php", [](auto& w) { w.Add("isSelf", false); });
  ASSERT_EQ(recent.List("recordList")->size(), 1u);
  EXPECT_EQ(recent.List("recordList")->front().AsMap()->Long("playerId"), result.Long("playerId"));
  auto own = Call(b, "/getprecatch.php", [](auto& w) { w.Add("isSelf", false); });
  EXPECT_TRUE(own.Has("recordList"));
  EXPECT_EQ(own.Long("activityId"), termId);
  // The next term is open and empty.
  auto next = Call(b, "/getcatchdata.php");
  EXPECT_EQ(next.Long("activityId"), termId + 1);
  EXPECT_EQ(next.Long("allPlayersCatchCount"), 0);
  EXPECT_EQ(next.String("firstCatchTime"), "");
}

// Settlers racing on one database, as several server processes do: two
// databases handles (two pools of connections) all try to settle the same
// term at once; exactly one succeeds and the winner is paid once.
TEST_F(TermActivitiesTest, RacingSettlersSettleATermOnce) {
  const Player a = Join("race-a");
  ASSERT_EQ(Submit(a, 4321).String("result"), "success");
  ASSERT_EQ(Raid(a, 6).String("result"), "success");
  const Player b = Join("race-b");
  ASSERT_EQ(Raid(b, 4).String("result"), "success");
  // A second server process on the same database with the same clock.
  TestServer second(server->DatabaseUrl(), Config());
  ASSERT_TRUE(second.Ok()) << second.Error();
  std::string error;
  std::vector<std::unique_ptr<wsserver::Database>> handles;
  for (int i = 0; i < 2; ++i) {
    handles.push_back(wsserver::Database::Open(server->DatabaseUrl(), 4, error));
    ASSERT_TRUE(handles.back()) << error;
  }
  const auto config = *wsserver::EconomyConfig::Parse(Config().dump(), error);
  const wsserver::ServerClock clock(480);
  const std::int64_t due = server->now + 3600;
  std::atomic<int> quizSettled{0}, raidSettled{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 16; ++i) {
    threads.emplace_back([&, i] {
      auto& db = *handles[static_cast<std::size_t>(i % 2)];
      bool quiz = false, raid = false;
      db.Run("racer" + std::to_string(i), [&](wsserver::DbConnection& c) {
        quiz = wsserver::QuizBook(config.quiz, clock).SettleOne(c, due);
        raid = wsserver::RaidersBook(config.raiders, clock).SettleOne(c, due);
        return true;
      });
      quizSettled += quiz;
      raidSettled += raid;
    });
  }
  // Both servers' schedulers join in once their clocks pass the draw.
  server->Advance(3600);
  second.Advance(3600);
  for (auto& t : threads) t.join();
  ASSERT_TRUE(
      WaitFor([&] { return Call(a, "/getguessdata.php").String("requestSettlePreGuess") == "true"; }));
  EXPECT_LE(quizSettled.load(), 1);
  EXPECT_LE(raidSettled.load(), 1);
  int quizRows = 0, raidRows = 0, prizes = 0;
  handles[0]->Read("check", [&](wsserver::DbConnection& c) {
    quizRows = static_cast<int>(c.Query("SELECT COUNT(*) FROM quiz_settlements")[0][0].Int());
    raidRows = static_cast<int>(c.Query("SELECT COUNT(*) FROM raid_settlements")[0][0].Int());
    prizes = static_cast<int>(
        c.Query("SELECT COUNT(*) FROM ledger WHERE kind IN ('quizprize', 'raidprize')")[0][0].Int());
    return true;
  });
  EXPECT_EQ(quizRows, 1);
  EXPECT_EQ(raidRows, 1);
  EXPECT_EQ(prizes, 2);
  const auto audit = server->AdminJson("GET", "/admin/audit");
  EXPECT_TRUE(audit["mismatches"].empty()) << audit.dump();
}

TEST(QuizDraw, AverageRoundsHalfUpAndTheFirstNearestWins) {
  struct Case {
    std::vector<std::int64_t> numbers;
    std::int64_t average, winner;
  };
  const Case cases[] = {
      {{}, -1, -1},
      {{7}, 7, 0},
      {{1000, 2000, 1600}, 1533, 2},
      {{1, 2}, 2, 1},             // 1.5 rounds up to 2
      {{10, 30, 20, 20}, 20, 2},  // the earlier of two equal guesses
      {{0, 9999}, 5000, 1},       // 4999.5 -> 5000, nearer to 9999 than 0 is
      {{100, 300}, 200, 0},       // equally near: the first one
  };
  for (const auto& c : cases) {
    const auto d = wsserver::QuizBook::DrawOf(c.numbers);
    EXPECT_EQ(d.average, c.average) << c.numbers.size();
    EXPECT_EQ(d.winnerIndex, c.winner) << c.numbers.size();
  }
}

TEST(RaidersWinningNumber, ProductDigitsFourToSix) {
  struct Case {
    std::int64_t firstSecond, lastSecond, limit, clockFirst, number;
  };
  const Case cases[] = {
      {10 * 3600 + 1, 10 * 3600 + 5 * 60 + 30, 1000, 100001, 100},  // 100001 x 100530 = 10053100530
      {9 * 3600, 9 * 3600, 1000, 90000, 0},                         // 8100000000
      {8 * 3600, 8 * 3600 + 5 * 60 + 30, 10, 80000, 0},             // 6442400000 -> 400 -> 0 of 10
      {23 * 3600 + 59 * 60 + 59, 23 * 3600 + 59 * 60 + 59, 1000, 235959, 649},  // 55676649681
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wsserver::ClockNumber(c.firstSecond), c.clockFirst);
    EXPECT_EQ(wsserver::WinningNumber(wsserver::ClockNumber(c.firstSecond),
                                      wsserver::ClockNumber(c.lastSecond), c.limit),
              c.number);
  }
}

}  // namespace
}  // namespace wstest
