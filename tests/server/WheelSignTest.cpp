// The lucky wheel, the sign-in slots, the cash sign-in tasks and the test
// clock against a real server. Compiled twice: on SQLite (unit) and on
// PostgreSQL (pg).
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

#include "tests/server/TestServer.h"

namespace wstest {
namespace {

using wsnet::JsonWriter;
using wsnet::ReplyDict;

#ifdef WS_SERVER_TEST_PG
constexpr Backend kBackend = Backend::Postgres;
#else
constexpr Backend kBackend = Backend::Sqlite;
#endif

// Both must equal seccodeConstant and seccodeBase in Config(), or the spins below are refused for
// a wrong code.
constexpr std::int64_t kConstant = 1000003, kBase = 99991;

// Mirrors the server's spin check code. The argument is the player's spins over all days, not
// today's: 0 gives 1000003 % 99991 = 93, and 1 gives (1 + 500001) % 99991 = 47.
std::int64_t Seccode(std::int64_t rotateCount) {
  return (rotateCount + kConstant / (rotateCount + 1)) % kBase;
}

// The test server's clock starts at 08:00 of its day.
nlohmann::ordered_json Config(int dailySpins = 5) {
  auto c = TestConfigJson();
  // Without this the server answers /admin/clock with 403 and ShiftClock fails.
  c["testServer"] = true;
  c["sessionTtlSeconds"] = 30 * 86400;  // the test clock moves by days
  c["initScore"] = 1000;
  // Replaces the whole video section of the base configuration, including its points. The balances
  // worked out in the tests rely on a video paying nothing.
  c["video"] = nlohmann::ordered_json::parse(R"({"dailyLimit": 20, "intervalSeconds": 0, "buffSeconds": 60})");
  // The weights add up to 10, so weight 1 is published as 0.1 and weight 3 as 0.3. With videoEvery
  // at 4, four spins are free of videos and the fifth needs one counted at "DialRed".
  c["wheel"] = nlohmann::ordered_json::parse(R"({
    "spinCost": 100, "videoEvery": 4, "videoPlace": "DialRed", "videoGrace": 0,
    "seccodeConstant": 1000003, "seccodeBase": 99991,
    "limitTip": "No more times today!", "videoTip": "Watch a video first!",
    "prizes": [
      {"prizeId": 70000, "descr": "big", "prize": 900, "weight": 1},
      {"prizeId": 70001, "descr": "p10", "prize": 10, "weight": 3},
      {"prizeId": 70002, "descr": "p20", "prize": 20, "weight": 2},
      {"prizeId": 70003, "descr": "p30", "prize": 30, "weight": 2},
      {"prizeId": 70004, "descr": "p40", "prize": 40, "weight": 1},
      {"prizeId": 70005, "descr": "zero", "prize": 0, "weight": 1}
    ]})");
  c["wheel"]["dailyLimit"] = dailySpins;
  // At the starting time of 08:00 the three slots cover three states: 1 is open, 2 closed at 07:00
  // and 3 opens at 20:00. A normal sign pays prize, a made-up one repPrize.
  c["sign"] = nlohmann::ordered_json::parse(R"({"makeUpVideoPlace": "SignRed", "videoGrace": 0, "slots": [
      {"signId": 1, "beginHour": 0, "intervalHour": 12, "prize": 500, "repPrize": 300},
      {"signId": 2, "beginHour": 6, "intervalHour": 1, "prize": 400, "repPrize": 200},
      {"signId": 3, "beginHour": 20, "intervalHour": 2, "prize": 800, "repPrize": 100}]})");
  c["cashSign"] = nlohmann::ordered_json::parse(R"({"tasks": [
      {"signId": 60100, "signCount": 3, "sonCount": 0, "showCount": 1,
       "prize": {"type": 1, "score": 10000, "amount": 1.0}}]})");
  return c;
}

// Prize id to points, to be kept equal to the prize list in Config().
const std::map<int, std::int64_t> kPrizes = {{70000, 900}, {70001, 10}, {70002, 20},
                                            {70003, 30},  {70004, 40}, {70005, 0}};

// Gives each test its own server on a fresh database, with device "dev-w" logged in. A test that
// needs other settings calls Start again, which replaces both the server and the sid; nothing the
// player did before carries over.
class WheelSignTest : public ::testing::Test {
 protected:
  void Start(nlohmann::ordered_json config = Config()) {
    server = std::make_unique<TestServer>(kBackend, std::move(config));
    ASSERT_TRUE(server->Ok()) << BackendName(kBackend) << ": " << server->Error();
    sid = server->Login("dev-w");
    ASSERT_FALSE(sid.empty());
  }
  void SetUp() override { Start(); }

  ReplyDict Post(const std::string& path, JsonWriter w) {
    auto reply = server->Post(path, w);
    // A fatal assertion cannot be used in a function that returns a value, so a bad reply is
    // recorded as a failure and an empty one is returned.
    EXPECT_TRUE(reply.has_value()) << path << " did not answer a JSON object";
    return reply.value_or(ReplyDict());
  }
  ReplyDict Spin(std::int64_t seccode) {
    auto w = TestServer::Common("dev-w", sid);
    // The cast loses nothing, because a code is a remainder below 99991.
    w.Add("seccode", static_cast<int>(seccode));
    return Post("/rotatewheel.php", w);
  }
  // Mode 0 signs an open slot; mode 1 makes up a missed one, which takes a counted video first.
  ReplyDict Sign(int signId, int mode) {
    auto w = TestServer::Common("dev-w", sid);
    w.Add("signId", signId).Add("mode", mode);
    return Post("/sign.php", w);
  }
  ReplyDict CashSign(int signId) {
    auto w = TestServer::Common("dev-w", sid);
    w.Add("signId", signId);
    return Post("/cashsign.php", w);
  }
  // The place must match the one in the configuration, "DialRed" for the wheel or "SignRed" for
  // making up a slot, or the video does not unlock the action under test.
  void WatchVideo(const std::string& place) {
    auto w = TestServer::Common("dev-w", sid);
    w.Add("videoSrc", place).Add("isClick", false).Add("adpId", "BUAds");
    ASSERT_EQ(Post("/watchvideo.php", w).Int("action"), 1);
  }
  // Asks the admin interface for the balance instead of trusting the score in a game reply, so the
  // tests can compare the two.
  std::int64_t Score() {
    return server->AdminJson("GET", std::string("/admin/player?appId=") + kAppId + "&deviceId=dev-w")["score"];
  }
  // Called at the end of tests that move points, to check the server's books as a whole and not
  // just one balance.
  void ExpectLedgerMatches() {
    auto audit = server->AdminJson("GET", "/admin/audit");
    ASSERT_EQ(audit["httpStatus"], 200);
    EXPECT_TRUE(audit["mismatches"].empty()) << audit.dump();
  }
  // signId -> status from a reply's "signList".
  static std::map<int, int> Statuses(const ReplyDict& reply) {
    std::map<int, int> out;
    for (const auto& e : reply.List("signList").value_or(std::vector<wsnet::ReplyValue>{})) {
      auto m = e.AsMap();
      // A missing id or status becomes -1, which matches no expected value and so shows up in the
      // comparison.
      if (m) out[m->Int("signId").value_or(-1)] = m->Int("status").value_or(-1);
    }
    return out;
  }
  std::map<int, int> SlotStatuses() { return Statuses(Post("/getsigndata.php", TestServer::Common("dev-w", sid))); }
  // The shift counts from the server's base time and replaces the one before; it does not add up.
  // After 13 hours, a call with 24 hours gives 08:00 the next day, not 21:00.
  void ShiftClock(std::int64_t seconds) {
    auto r = server->AdminJson("POST", "/admin/clock?shiftSeconds=" + std::to_string(seconds));
    ASSERT_EQ(r["httpStatus"], 200) << r.dump();
  }

  std::unique_ptr<TestServer> server;
  std::string sid;
};

TEST_F(WheelSignTest, WheelDataListsThePrizesWithTheirPublishedOdds) {
  auto data = Post("/getwheeldata.php", TestServer::Common("dev-w", sid));
  EXPECT_EQ(data.Bool("wheelEnabled"), true);
  EXPECT_EQ(data.Int("dailyRotateCountLimit"), 5);
  EXPECT_EQ(data.Int("rotateCount"), 0);
  auto list = data.List("prizeList").value();
  ASSERT_EQ(list.size(), 6u);
  auto first = list[0].AsMap().value();
  EXPECT_EQ(first.Int("prizeId"), 70000);
  EXPECT_EQ(first.String("descr"), "big");
  EXPECT_EQ(first.Int("prize"), 900);
  EXPECT_DOUBLE_EQ(first.Double("probability").value(), 0.1);
  EXPECT_DOUBLE_EQ(list[1].AsMap()->Double("probability").value(), 0.3);

  // The odds are asked for with an empty request, without device or sid: they can be read without
  // logging in.
  auto odds = Post("/getoddsdata.php", JsonWriter());
  auto tables = odds.List("oddsList").value();
  ASSERT_FALSE(tables.empty());
  auto wheel = tables[0].AsMap().value();
  EXPECT_EQ(wheel.String("table"), "wheel");
  double sum = 0;
  const auto prizes = wheel.List("prizes").value();
  for (const auto& p : prizes) sum += p.AsMap()->Double("probability").value();
  // Tenths have no exact binary form, so the sum is compared with a small tolerance.
  EXPECT_NEAR(sum, 1.0, 1e-12);
}

TEST_F(WheelSignTest, FiveSpinsPayWhatTheServerDrewAndTheFifthNeedsAVideo) {
  // Tracks the balance the server should reach. Even four prizes of 0 leave 1000 - 400 = 600
  // points, so no spin here can fail for lack of points.
  std::int64_t balance = Score();
  for (int spin = 0; spin < 4; ++spin) {
    SCOPED_TRACE(spin);
    auto r = Spin(Seccode(spin));
    ASSERT_EQ(r.String("result"), "success");
    const int prizeId = r.Int("prizeId").value();
    ASSERT_TRUE(kPrizes.count(prizeId));
    const std::int64_t prize = kPrizes.at(prizeId);
    // The reply lists the full prize, while the balance moves by the prize less the cost of 100: a
    // prize of 20 takes 1000 to 920.
    EXPECT_EQ(r.List("changeScoreList")->at(0).AsLong(), prize);
    balance += prize - 100;
    EXPECT_EQ(r.Long("score"), balance);
    EXPECT_EQ(r.Int("rotateCount"), spin + 1);
    EXPECT_EQ(r.Int("dailyRotateCount"), spin + 1);
    // Equals the player's own count only because nobody else plays on this fresh database.
    EXPECT_EQ(r.Int("allPlayersRotateCount"), spin + 1);
  }
  // Status -5 stands for both the missing video and the daily limit, so the message tells them
  // apart.
  auto noVideo = Spin(Seccode(4));
  EXPECT_EQ(noVideo.String("result"), "error");
  EXPECT_EQ(noVideo.Int("status"), -5);
  EXPECT_EQ(noVideo.String("retMsg"), "Watch a video first!");
  EXPECT_EQ(Score(), balance);

  WatchVideo("DialRed");
  // The same code as the refused attempt, since a refusal does not raise the spin count.
  auto fifth = Spin(Seccode(4));
  ASSERT_EQ(fifth.String("result"), "success");
  balance += kPrizes.at(fifth.Int("prizeId").value()) - 100;
  EXPECT_EQ(fifth.Long("score"), balance);

  // The code is right for five spins, which leaves the daily limit as the reason for the refusal.
  auto beyond = Spin(Seccode(5));
  EXPECT_EQ(beyond.Int("status"), -5);
  EXPECT_EQ(beyond.String("retMsg"), "No more times today!");
  EXPECT_EQ(Score(), balance);
  ExpectLedgerMatches();
}

TEST_F(WheelSignTest, RefusedSpinsChangeNothing) {
  // One above the valid code: 94 instead of 93.
  auto wrongCode = Spin(Seccode(0) + 1);
  EXPECT_EQ(wrongCode.String("result"), "error");
  EXPECT_EQ(Score(), 1000);
  // The refused spin was not counted: the first code still holds.
  EXPECT_EQ(Spin(Seccode(0)).String("result"), "success");

  auto w = TestServer::Common("dev-w", sid);
  EXPECT_EQ(Post("/rotatewheel.php", w).Int("status"), -2) << "seccode is required";
}

TEST_F(WheelSignTest, TheDailySpinCountStartsAgainOnTheNextServerDay) {
  Start(Config(1));
  ASSERT_EQ(Spin(Seccode(0)).String("result"), "success");
  EXPECT_EQ(Spin(Seccode(1)).Int("status"), -5);
  ShiftClock(86400);
  // The daily count is back at 0 but the code follows the lifetime count, so one earlier spin
  // calls for Seccode(1). The reply shows both: 1 today, 2 in all.
  auto next = Spin(Seccode(1));
  ASSERT_EQ(next.String("result"), "success");
  EXPECT_EQ(next.Int("dailyRotateCount"), 1);
  EXPECT_EQ(next.Int("rotateCount"), 2);
}

TEST_F(WheelSignTest, ASpinNeedsThePointsItCosts) {
  auto c = Config();
  // Set before Start, because the first login there creates the player with this score. 50 is
  // below the spin cost of 100.
  c["initScore"] = 50;
  Start(c);
  auto r = Spin(Seccode(0));
  EXPECT_EQ(r.Int("status"), -5);
  EXPECT_EQ(Score(), 50);
  // The refused spin must not use up one of the day's spins either.
  EXPECT_EQ(Post("/getwheeldata.php", TestServer::Common("dev-w", sid)).Int("dailyRotateCount"), 0);
}

TEST_F(WheelSignTest, FiftySimultaneousSpinsWithOneLeftPayOnce) {
  Start(Config(1));
  // On PostgreSQL half the spins go to a second server process on the same database.
  TestServer* servers[2] = {server.get(), server.get()};
  std::unique_ptr<TestServer> second;
  if (kBackend == Backend::Postgres) {
    second = std::make_unique<TestServer>(server->DatabaseUrl(), Config(1));
    ASSERT_TRUE(second->Ok()) << second->Error();
    servers[1] = second.get();
  }
  constexpr int kRequests = 50;
  std::atomic<int> successes{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < kRequests; ++i)
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      auto w = TestServer::Common("dev-w", sid);
      // Each thread sends the code for zero spins, so once one spin is counted the others are
      // refused by the code or by the daily limit of one.
      w.Add("seccode", static_cast<int>(Seccode(0)));
      auto r = servers[i % 2]->Post("/rotatewheel.php", w);
      if (r && r->String("result") == "success") ++successes;
    });
  go = true;
  for (auto& t : threads) t.join();
  EXPECT_EQ(successes.load(), 1);
  const auto data = Post("/getwheeldata.php", TestServer::Common("dev-w", sid));
  EXPECT_EQ(data.Int("dailyRotateCount"), 1);
  const std::int64_t score = Score();
  bool paidOnePrize = false;
  // The winning thread does not pass on its prize, so the balance must be 900 plus exactly one
  // prize: 900, 910, 920, 930, 940 or 1800. A second payment or a second charge would break this.
  for (const auto& [id, prize] : kPrizes) paidOnePrize |= score == 1000 - 100 + prize;
  EXPECT_TRUE(paidOnePrize) << score;
  ExpectLedgerMatches();
}

TEST_F(WheelSignTest, SlotStatusesFollowTheServerDay) {
  // 08:00: slot 1 (00-12) open, slot 2 (06-07) missed, slot 3 (20-22) not yet open.
  EXPECT_EQ(SlotStatuses(), (std::map<int, int>{{1, 1}, {2, 2}, {3, 0}}));

  auto signed1 = Sign(1, 0);
  ASSERT_EQ(signed1.String("result"), "success");
  EXPECT_EQ(signed1.Long("score"), 1500);
  EXPECT_EQ(signed1.List("changeScoreList")->at(0).AsLong(), 500);
  EXPECT_EQ(Statuses(signed1)[1], 3);

  struct Case {
    int signId, mode;
    const char* why;
  } refused[] = {{1, 0, "signed already"},   {1, 1, "signed, nothing to make up"},
                 {2, 0, "missed slot"},      {2, 1, "no video counted"},
                 {3, 0, "not open yet"},     {3, 1, "not open yet"},
                 {9, 0, "no such slot"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Sign(c.signId, c.mode).String("result"), "error");
  }
  EXPECT_EQ(Score(), 1500);

  WatchVideo("SignRed");
  auto madeUp = Sign(2, 1);
  ASSERT_EQ(madeUp.String("result"), "success");
  // Making up slot 2 pays its repPrize of 200, not the prize of 400: 1500 + 200 = 1700.
  EXPECT_EQ(madeUp.Long("score"), 1700);
  EXPECT_EQ(Statuses(madeUp)[2], 4);

  // 21:00 the same day: slot 3 opens.
  ShiftClock(13 * 3600);
  // Slot 1 closed at 12:00 but stays signed, as a sign outranks the clock. The made-up slot 2
  // keeps its status too.
  EXPECT_EQ(SlotStatuses(), (std::map<int, int>{{1, 3}, {2, 4}, {3, 1}}));
  // 08:00 the next day: everything starts again.
  ShiftClock(24 * 3600);
  EXPECT_EQ(SlotStatuses(), (std::map<int, int>{{1, 1}, {2, 2}, {3, 0}}));
  ExpectLedgerMatches();
}

TEST_F(WheelSignTest, FiftySimultaneousSignsOfOneSlotPayOnce) {
  std::atomic<int> successes{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < 50; ++i)
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      auto w = TestServer::Common("dev-w", sid);
      // Half the threads try to make up a slot that is open. That must fail, so the one success
      // has to be a normal sign.
      w.Add("signId", 1).Add("mode", i % 2 == 0 ? 0 : 1);
      auto r = server->Post("/sign.php", w);
      if (r && r->String("result") == "success") ++successes;
    });
  go = true;
  for (auto& t : threads) t.join();
  EXPECT_EQ(successes.load(), 1);
  // 1000 + 500 for a normal sign; a make-up would have paid 300 and left 1300.
  EXPECT_EQ(Score(), 1500);
  ExpectLedgerMatches();
}

// Two open tasks, twenty simultaneous sign-ins split between them: one
// counts, for one task, whatever order the requests take.
TEST_F(WheelSignTest, SimultaneousCashSignInsCountOneADay) {
  auto c = Config();
  // Neither task has an "after", so both are open from the start and the only thing between them
  // is the limit of one sign a day.
  c["cashSign"] = nlohmann::ordered_json::parse(R"({"tasks": [
      {"signId": 60100, "signCount": 3, "prize": {"type": 1, "score": 10000, "amount": 1.0}},
      {"signId": 60102, "signCount": 3, "prize": {"type": 3, "score": 15000, "amount": 1.5}}]})");
  Start(c);
  std::atomic<int> successes{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < 20; ++i)
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      auto w = TestServer::Common("dev-w", sid);
      w.Add("signId", i % 2 == 0 ? 60100 : 60102);
      auto r = server->Post("/cashsign.php", w);
      if (r && r->String("result") == "success") ++successes;
    });
  go = true;
  for (auto& t : threads) t.join();
  EXPECT_EQ(successes.load(), 1);
  auto data = Post("/getcashsigndata.php", TestServer::Common("dev-w", sid));
  const auto list = data.List("signList").value_or(std::vector<wsnet::ReplyValue>{});
  ASSERT_EQ(list.size(), 2u);
  // Which task wins depends on thread timing, so only the sum of both counts is fixed.
  EXPECT_EQ(list[0].AsMap()->Int("finishSignCount").value_or(0) + list[1].AsMap()->Int("finishSignCount").value_or(0), 1);
  EXPECT_EQ(data.Bool("isTodaySigned"), true);
}

TEST_F(WheelSignTest, CashSignInCountsOneSignPerServerDay) {
  auto data = Post("/getcashsigndata.php", TestServer::Common("dev-w", sid));
  EXPECT_EQ(data.Bool("isTodaySigned"), false);
  auto task = data.List("signList")->at(0).AsMap().value();
  EXPECT_EQ(task.Int("signId"), 60100);
  EXPECT_EQ(task.Int("finishSignCount"), 0);
  EXPECT_EQ(task.Map("prize")->Double("amount"), 1.0);

  for (int day = 1; day <= 3; ++day) {
    SCOPED_TRACE(day);
    auto r = CashSign(60100);
    ASSERT_EQ(r.String("result"), "success");
    EXPECT_EQ(r.Bool("isTodaySigned"), true);
    auto t = r.List("signList")->at(0).AsMap().value();
    EXPECT_EQ(t.Int("finishSignCount"), day);
    // The task needs three signs: status 1 while it is running, 2 from the third sign on.
    EXPECT_EQ(t.Int("status"), day == 3 ? 2 : 1);
    auto again = CashSign(60100);
    EXPECT_EQ(again.String("result"), "error");
    // A refused sign still returns the list, with the count unchanged.
    EXPECT_EQ(again.List("signList")->at(0).AsMap()->Int("finishSignCount"), day);
    // ShiftClock counts from the base time, so day * 86400 moves on by one day per round: 1, 2,
    // then 3 days.
    ShiftClock(day * 86400);
    EXPECT_EQ(Post("/getcashsigndata.php", TestServer::Common("dev-w", sid)).Bool("isTodaySigned"), false);
  }
  // The last shift began a new day, so the daily limit cannot be the cause of this refusal.
  EXPECT_EQ(CashSign(60100).String("result"), "error") << "a finished task takes no more signs";
  EXPECT_EQ(CashSign(60199).String("result"), "error");
  EXPECT_EQ(Score(), 1000) << "cash sign-in pays nothing itself";
}

// A task that comes after another stays locked (status 0) and takes no sign
// until the earlier one is complete; then it counts its own days.
TEST_F(WheelSignTest, ACashSignInTaskOpensOnceTheOneBeforeItIsComplete) {
  auto c = Config();
  c["cashSign"] = nlohmann::ordered_json::parse(R"({"tasks": [
      {"signId": 60100, "signCount": 1, "prize": {"type": 1, "score": 10000, "amount": 1.0}},
      {"signId": 60102, "signCount": 2, "after": 60100, "prize": {"type": 3, "score": 15000, "amount": 1.5}}]})");
  Start(c);
  const auto status = [](ReplyDict& reply, std::size_t i) {
    return reply.List("signList")->at(i).AsMap()->Int("status").value_or(-1);
  };
  auto data = Post("/getcashsigndata.php", TestServer::Common("dev-w", sid));
  EXPECT_EQ(status(data, 0), 1);
  EXPECT_EQ(status(data, 1), 0) << "locked behind 60100";
  auto locked = CashSign(60102);
  EXPECT_EQ(locked.String("result"), "error");
  EXPECT_EQ(locked.Int("status"), -5) << "the player is told why";
  EXPECT_EQ(locked.List("signList")->at(1).AsMap()->Int("finishSignCount"), 0);

  auto first = CashSign(60100);
  ASSERT_EQ(first.String("result"), "success");
  EXPECT_EQ(status(first, 0), 2);
  EXPECT_EQ(status(first, 1), 1) << "open now";
  EXPECT_EQ(first.List("signList")->at(0).AsMap()->Bool("signedToday"), true);
  EXPECT_EQ(first.List("signList")->at(1).AsMap()->Bool("signedToday"), false);
  // Task 60102 is open by now, but the day's one sign went to 60100.
  EXPECT_EQ(CashSign(60102).String("result"), "error") << "one cash sign-in a day, whichever task";
  ShiftClock(86400);
  auto next = CashSign(60102);
  ASSERT_EQ(next.String("result"), "success");
  EXPECT_EQ(next.List("signList")->at(1).AsMap()->Int("finishSignCount"), 1);
  EXPECT_EQ(CashSign(60100).String("result"), "error") << "a complete task takes no more signs";
}

TEST_F(WheelSignTest, TheTestClockIsRefusedUnlessTheServerIsATestServer) {
  auto c = Config();
  c.erase("testServer");
  Start(c);
  EXPECT_EQ(server->AdminJson("POST", "/admin/clock?shiftSeconds=86400")["httpStatus"], 403);
  EXPECT_EQ(SlotStatuses()[1], 1);

  // The configuration still lacks "testServer", so a clock shift written in it is refused by the
  // parser, and the error has to name the missing setting.
  c["testClockShiftSeconds"] = 3600;
  std::string error;
  EXPECT_FALSE(wsserver::EconomyConfig::Parse(c.dump(), error).has_value());
  EXPECT_NE(error.find("testServer"), std::string::npos) << error;

  // Back to a test server, so the refusals below are about the value and not about permission.
  Start(Config());
  // Empty text, letters and exponent notation are no whole number. The last value is one and fits
  // 64 bits, so it is refused for its size.
  for (const char* bad : {"", "abc", "1e9", "99999999999999"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(server->AdminJson("POST", std::string("/admin/clock?shiftSeconds=") + bad)["httpStatus"], 400);
  }
  auto moved = server->AdminJson("POST", "/admin/clock?shiftSeconds=86400");
  EXPECT_EQ(moved["shiftSeconds"], 86400);
  EXPECT_EQ(moved["serverTime"], "2026-12-24 08:00:00");
}

}  // namespace
}  // namespace wstest
