// Many simultaneous requests of one player: no lost update, no double spend.
// Compiled twice: on SQLite (unit) and on PostgreSQL (pg).
#include <gtest/gtest.h>

#include <atomic>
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

constexpr int kRequests = 50;

nlohmann::ordered_json Config() {
  auto c = TestConfigJson();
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
  std::atomic<bool> go{false};
  std::atomic<int> waiting{0};
  std::vector<std::thread> threads;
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
  std::vector<long long> msgIds(kRequests, -1);
  AllAtOnce([&](int i) {
    auto w = TestServer::Common("dev-c", sid);
    w.Add("targetType", 100).Add("targetId", 1001).Add("targetExtra", 0).Add("finishCount", 1);
    auto reply = server->Post("/event.php", w);
    if (reply) msgIds[static_cast<std::size_t>(i)] = reply->Long("msgId").value_or(-1);
  });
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
