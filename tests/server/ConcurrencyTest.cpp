// Many simultaneous requests of one player: no lost update, no double spend.
// Compiled twice: on SQLite (unit) and on PostgreSQL (pg).
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "tests/server/TestServer.h"

namespace wstest {
namespace {

#ifdef WS_SERVER_TEST_PG
constexpr Backend kBackend = Backend::Postgres;
#else
constexpr Backend kBackend = Backend::Sqlite;
#endif

// This is both the thread count of a burst and the base of the expected figures: one winner leaves
// 49 refusals, and fifty events give message ids 2 to 51.
constexpr int kRequests = 50;

nlohmann::ordered_json Config() {
  auto c = TestConfigJson();
  // The emptied task list keeps task prizes out of the expected scores. Tier 1 has no limit here,
  // so only the balance can stop a second redemption of it.
  c["initScore"] = 3000;
  c["tasks"] = nlohmann::ordered_json::array();
  c["events"] = nlohmann::ordered_json::parse(R"([{"targetType": 100, "targetId": 1001, "points": 10}])");
  c["redpacketList"] = nlohmann::ordered_json::parse(
      R"([{"type": 1, "amount": 20, "score": 2000}, {"type": 2, "amount": 5, "score": 500, "limit": 1}])");
  return c;
}

// Runs body(i) on kRequests threads released together.
template <typename Body>
void AllAtOnce(Body body) {
  // Start gate: each thread counts itself in `waiting` and spins on `go`, which is set once all
  // have arrived. Without it the first threads could finish before the last ones exist, and the
  // requests would hardly overlap.
  std::atomic<bool> go{false};
  std::atomic<int> waiting{0};
  std::vector<std::thread> threads;
  // `i` is captured by value because the loop goes on changing it while earlier threads run. The
  // rest is captured by reference, which holds because all threads are joined before the locals go
  // away.
  for (int i = 0; i < kRequests; ++i)
    threads.emplace_back([&, i] {
      ++waiting;
      while (!go) std::this_thread::yield();
      body(i);
    });
  while (waiting < kRequests) std::this_thread::yield();
  go = true;
  for (auto& t : threads) t.join();
}

class ConcurrencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<TestServer>(kBackend, Config());
    // A fatal failure in SetUp makes gtest skip the test body, so the tests use `server` and `sid`
    // without checking them again.
    ASSERT_TRUE(server->Ok()) << BackendName(kBackend) << ": " << server->Error();
    sid = server->Login("dev-c");
    ASSERT_FALSE(sid.empty());
  }
  nlohmann::json Player() {
    return server->AdminJson("GET", std::string("/admin/player?appId=") + kAppId + "&deviceId=dev-c");
  }

  std::unique_ptr<TestServer> server;
  std::string sid;
};

TEST_F(ConcurrencyTest, FiftySimultaneousRedeemsOfAnAffordableOnceTierSucceedOnce) {
  // `other` takes missing replies and unexpected codes, so a request that failed for a different
  // reason cannot pass as a refusal for lack of points.
  std::atomic<int> succeeded{0}, refused{0}, other{0};
  AllAtOnce([&](int) {
    auto w = TestServer::Common("dev-c", sid);
    w.Add("type", 1).Add("openId", "me@example.com").Add("unionId", "").Add("way", 4);
    auto reply = server->Post("/redeem.php", w);
    if (reply && reply->Int("retCode") == 0) {
      ++succeeded;
    } else if (reply && reply->Int("retCode") == -2) {
      ++refused;
    } else {
      ++other;
    }
  });
  // 3000 - 2000 leaves 1000, too little for a second redemption at 2000, so the other 49 must get
  // -2.
  EXPECT_EQ(succeeded, 1);
  EXPECT_EQ(refused, kRequests - 1);
  EXPECT_EQ(other, 0);
  auto p = Player();
  EXPECT_EQ(p["score"], 1000);
  EXPECT_EQ(p["ledgerSum"], 1000);
  EXPECT_EQ(server->AdminJson("GET", "/admin/withdrawals")["withdrawals"].size(), 1u);
  EXPECT_TRUE(server->AdminJson("GET", "/admin/audit")["mismatches"].empty());
}

TEST_F(ConcurrencyTest, FiftySimultaneousEventsEachGetTheirOwnMsgIdAndNoneIsLost) {
  // Each thread writes just the element of its own index, so the vector needs no lock. A request
  // without a usable msgId leaves -1, which sorts to the front and breaks the comparison below.
  std::vector<long long> msgIds(kRequests, -1);
  AllAtOnce([&](int i) {
    auto w = TestServer::Common("dev-c", sid);
    w.Add("targetType", 100).Add("targetId", 1001).Add("targetExtra", 0).Add("finishCount", 1);
    auto reply = server->Post("/event.php", w);
    if (reply) msgIds[static_cast<std::size_t>(i)] = reply->Long("msgId").value_or(-1);
  });
  // Replies finish in no fixed order. Once sorted, a duplicate or a gap moves a value off its
  // expected place: two 7s would put a 7 where 8 is due.
  std::sort(msgIds.begin(), msgIds.end());
  for (int i = 0; i < kRequests; ++i) EXPECT_EQ(msgIds[static_cast<std::size_t>(i)], i + 2);  // login was 1
  auto p = Player();
  EXPECT_EQ(p["score"], 3000 + 10 * kRequests);
  EXPECT_EQ(p["ledgerSum"], 3000 + 10 * kRequests);
}

// Two server processes on one database (the deployment with several
// stateless servers): the database, not one process, keeps the rules.
TEST_F(ConcurrencyTest, TwoServersOnOneDatabaseSpendThePointsOnceAndKeepTheTierLimit) {
  TestServer other(server->DatabaseUrl(), Config());
  ASSERT_TRUE(other.Ok()) << other.Error();
  // The order of the tiers matters. Tier 1 takes 3000 down to 1000, then tier 2 takes 1000 down to
  // 500. Those 500 points would pay for tier 2 again, so its limit of 1 is what must refuse the
  // rest.
  for (int tier : {1, 2}) {
    SCOPED_TRACE(tier);
    std::atomic<int> succeeded{0};
    AllAtOnce([&](int i) {
      auto w = TestServer::Common("dev-c", sid);
      w.Add("type", tier).Add("openId", "me@example.com").Add("unionId", "").Add("way", 4);
      auto reply = (i % 2 ? *server : other).Post("/redeem.php", w);
      if (reply && reply->Int("retCode") == 0) ++succeeded;
    });
    EXPECT_EQ(succeeded, 1);
  }
  auto p = Player();
  EXPECT_EQ(p["score"], 500);
  EXPECT_EQ(p["ledgerSum"], 500);
  EXPECT_EQ(server->AdminJson("GET", "/admin/withdrawals")["withdrawals"].size(), 2u);
}

}  // namespace
}  // namespace wstest

namespace wstest {
namespace {

// Several server processes (2 and 4) on one database, each request of a
// burst sent to the next one in turn: the rules hold in the database.
class FleetTest : public ::testing::TestWithParam<int> {
 protected:
  static nlohmann::ordered_json FleetConfig() {
    auto c = Config();
    // The task pays 700 for ten events of target 1002, which has no entry of its own among the
    // paid events. Target 2010 is listed with 0 points, so a score change after it comes from the
    // level prizes.
    c["tasks"] = nlohmann::ordered_json::parse(
        R"([{"taskId": 52010, "prize": 700, "targetType": 100, "targetId": 1002, "targetCount": 10}])");
    c["events"].push_back({{"targetType", 100}, {"targetId", 2010}, {"points", 0}});
    c["levelPrizes"] = nlohmann::ordered_json::parse(R"({"levelEventType": 0, "types": [{"type": 0, "prizes": [
        {"prizeId": 1, "level": 1, "prize": 100}, {"prizeId": 2, "level": 2, "prize": 200},
        {"prizeId": 3, "level": 3, "prize": 300}, {"prizeId": 4, "level": 4, "prize": 1000}]}]})");
    return c;
  }
  void SetUp() override {
    // The first server has to be up before the loop, because the others join its database through
    // its URL.
    servers.push_back(std::make_unique<TestServer>(kBackend, FleetConfig()));
    ASSERT_TRUE(servers[0]->Ok()) << servers[0]->Error();
    for (int i = 1; i < GetParam(); ++i) {
      servers.push_back(std::make_unique<TestServer>(servers[0]->DatabaseUrl(), FleetConfig()));
      ASSERT_TRUE(servers.back()->Ok()) << servers.back()->Error();
    }
  }
  TestServer& Server(int i) { return *servers[static_cast<std::size_t>(i) % servers.size()]; }
  nlohmann::json Player(const std::string& device) {
    return Server(0).AdminJson("GET", std::string("/admin/player?appId=") + kAppId + "&deviceId=" + device);
  }
  // n requests released together, request i to server i mod N.
  template <typename Body>
  void Burst(int n, Body body) {
    // The same start gate as in AllAtOnce, but with `n` threads and the chosen server handed to
    // the body.
    std::atomic<bool> go{false};
    std::atomic<int> waiting{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i)
      threads.emplace_back([&, i] {
        ++waiting;
        while (!go) std::this_thread::yield();
        body(i, Server(i));
      });
    while (waiting < n) std::this_thread::yield();
    go = true;
    for (auto& t : threads) t.join();
  }
  // The device is fixed to dev-f, so `sid` must come from a login of that device.
  std::optional<wsnet::ReplyDict> Event(TestServer& s, const std::string& sid, int targetId) {
    auto w = TestServer::Common("dev-f", sid);
    w.Add("targetType", 100).Add("targetId", targetId).Add("targetExtra", 0).Add("finishCount", 1);
    return s.Post("/event.php", w);
  }

  std::vector<std::unique_ptr<TestServer>> servers;
};

TEST_P(FleetTest, SimultaneousReportsAllCountTowardsTheTaskAndItPaysOnce) {
  const std::string sid = Server(0).Login("dev-f");
  ASSERT_FALSE(sid.empty());
  std::atomic<int> succeeded{0};
  // Twelve reports meet a target of ten, so two of them reach a task that is already complete and
  // must succeed without paying the 700 again. All twelve succeed only if each server accepts the
  // session that server 0 issued.
  Burst(12, [&](int, TestServer& s) {
    auto reply = Event(s, sid, 1002);  // pays nothing itself, so nothing else locks the player first
    if (reply && reply->String("result") == "success") ++succeeded;
  });
  EXPECT_EQ(succeeded, 12);
  auto list = TestServer::Common("dev-f", sid);
  auto tasks = Server(1).Post("/updateevent.php", list);
  ASSERT_TRUE(tasks);
  const auto task = nlohmann::json::parse(tasks->Dump())["taskList"].at(0);
  EXPECT_EQ(task["status"], 1) << task.dump();
  // The count stays at the target of 10 although twelve events were sent.
  EXPECT_EQ(task["target"][0]["targetFinishCount"], 10);
  auto p = Player("dev-f");
  EXPECT_EQ(p["score"], 3000 + 700);
  EXPECT_EQ(p["ledgerSum"], p["score"]);
}

TEST_P(FleetTest, SimultaneousLevelPrizesArePaidRungByRungInOrder) {
  const std::string sid = Server(0).Login("dev-f");
  ASSERT_FALSE(sid.empty());
  constexpr int kClaims = 10;
  std::atomic<int> paid{0};
  Burst(kClaims, [&](int, TestServer& s) {
    auto reply = Event(s, sid, 2010);
    if (reply && reply->String("result") == "success") ++paid;
  });
  EXPECT_EQ(paid, kClaims);
  // Rungs 1..10 of the cycle 100, 200, 300, 1000: each rung pays its own prize once.
  const int cycle[] = {100, 200, 300, 1000};
  // Ten rungs are two full cycles of 1600 plus 100 and 200, which is 3500, so the expected score
  // is 6500. Two claims paid for the same rung would give a different sum.
  long long expected = 3000;
  for (int rung = 0; rung < kClaims; ++rung) expected += cycle[rung % 4];
  auto p = Player("dev-f");
  EXPECT_EQ(p["score"], expected);
  EXPECT_EQ(p["ledgerSum"], expected);
}

TEST_P(FleetTest, OneWeChatAccountIsBoundToOnePlayerOnly) {
  constexpr int kPlayers = 40;
  std::vector<std::string> sids;
  for (int i = 0; i < kPlayers; ++i) {
    sids.push_back(Server(i).Login("dev-w" + std::to_string(i)));
    ASSERT_FALSE(sids.back().empty());
  }
  std::atomic<int> bound{0}, refused{0};
  // Index i selects the player, the session and, modulo the number of servers, the server. A lost
  // reply adds to neither counter, so the exact totals below catch it as well.
  Burst(kPlayers, [&](int i, TestServer& s) {
    auto w = TestServer::Common("dev-w" + std::to_string(i), sids[static_cast<std::size_t>(i)]);
    w.Add("unionId", "union-shared").Add("nickname", "n").Add("headImgUrl", "").Add("openId", "o");
    auto reply = s.Post("/bindweixin.php", w);
    if (reply && reply->String("result") == "success") ++bound;
    if (reply && reply->Int("status") == -5) ++refused;
  });
  EXPECT_EQ(bound, 1);
  EXPECT_EQ(refused, kPlayers - 1);
}

INSTANTIATE_TEST_SUITE_P(Servers, FleetTest, ::testing::Values(2, 4),
                         [](const auto& info) { return std::to_string(info.param) + "Servers"; });

}  // namespace
}  // namespace wstest
