// Quick cash-outs backed by the cash sign-in tasks, through real enciphered
// requests to a real server. Compiled twice: on SQLite (unit) and on
// PostgreSQL (pg).
#include <gtest/gtest.h>

#include <atomic>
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

// kTwoDays and kNeedsFriend match the two signId values in Config below; kUnknown is in no task
// there, so redeeming it must end in the -1 refusal.
constexpr int kTwoDays = 60100, kNeedsFriend = 60101, kUnknown = 60102;

// The session lives 30 days because SignDays moves the clock by whole days while the tests keep
// using the one sid from SetUp. Starting at 0 points makes any points given or taken by a quick
// cash-out show up at once.
nlohmann::ordered_json Config() {
  auto c = TestConfigJson();
  c["initScore"] = 0;
  c["sessionTtlSeconds"] = 30 * 86400;
  c["tasks"] = nlohmann::ordered_json::array();
  c["redpacketList"] = nlohmann::ordered_json::parse(R"([{"type": 1, "amount": 30, "score": 300000}])");
  // Task 60100 needs two signed days and no friend, 60101 one signed day and one friend. No test
  // here invites anyone, so 60101 stays refused even after its day is signed.
  c["cashSign"] = nlohmann::ordered_json::parse(R"({"tasks": [
    {"signId": 60100, "signCount": 2, "sonCount": 0, "showCount": 1,
     "prize": {"type": 1, "score": 10000, "amount": 1.5}},
    {"signId": 60101, "signCount": 1, "sonCount": 1, "showCount": 1,
     "prize": {"type": 2, "score": 100000, "amount": 10}}]})");
  c["payout"] = nlohmann::ordered_json::parse(R"({"dailyLimit": 0})");
  return c;
}

class QuickPayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<TestServer>(kBackend, Config());
    ASSERT_TRUE(server->Ok()) << BackendName(kBackend) << ": " << server->Error();
    sid = server->Login("dev-q");
    ASSERT_FALSE(sid.empty());
  }
  // A missing reply is recorded as a failure, but the empty ReplyDict lets the test run on, so the
  // field checks after it fail instead of dereferencing nothing.
  ReplyDict Post(const std::string& path, const JsonWriter& w) {
    auto reply = server->Post(path, w);
    EXPECT_TRUE(reply.has_value()) << path;
    return reply.value_or(ReplyDict());
  }
  // The clock moves a day after each signing, the last one included, so the next call starts on a
  // fresh day and a cash-out that follows happens the day after the last signing.
  void SignDays(int taskId, int days) {
    for (int d = 0; d < days; ++d) {
      auto w = TestServer::Common("dev-q", sid);
      w.Add("signId", taskId);
      EXPECT_EQ(Post("/cashsign.php", w).String("result"), "success") << "day " << d;
      server->Advance(86400);
    }
  }
  static JsonWriter RedeemBody(const std::string& sid, int type) {
    auto w = TestServer::Common("dev-q", sid);
    w.Add("type", type).Add("openId", "q@example.com").Add("unionId", "").Add("way", 4);
    return w;
  }
  ReplyDict Redeem(int type) { return Post("/redeem.php", RedeemBody(sid, type)); }
  nlohmann::json Pending() { return server->AdminJson("GET", "/admin/withdrawals/review?status=pending"); }
  // Read through the admin endpoint, so the balance is checked apart from what the redeem reply
  // claims.
  long long Score() {
    return server->AdminJson("GET",
                             std::string("/admin/player?appId=") + kAppId + "&deviceId=dev-q")["score"];
  }

  std::unique_ptr<TestServer> server;
  std::string sid;
};

// The tier is the task's own id; refused until the task is done, once per completion after,
// and again after the operator rejected the request.
TEST_F(QuickPayoutTest, CompletedTaskPaysItsPrizeOnceAndARejectionFreesIt) {
  struct Refusal {
    int type;
    int retCode;
    const char* message;
  };
  const auto expectRefused = [&](const Refusal& r) {
    SCOPED_TRACE(r.type);
    auto reply = Redeem(r.type);
    EXPECT_EQ(reply.String("result"), "error");
    EXPECT_EQ(reply.Int("retCode"), r.retCode);
    EXPECT_EQ(reply.String("retMsg"), r.message);
  };
  // Code -4 covers both an unfinished task and one already cashed out; only the message tells them
  // apart, which is why expectRefused compares the text too.
  const Refusal notReady{kTwoDays, -4, "Complete the daily cash sign-ins of this amount first."};
  for (const Refusal& r :
       {notReady, Refusal{kUnknown, -1, "No such cash coupon."},
        Refusal{kNeedsFriend, -4, "Complete the daily cash sign-ins of this amount first."}})
    expectRefused(r);
  SignDays(kTwoDays, 1);
  expectRefused(notReady);  // one of two days
  SignDays(kNeedsFriend, 1);
  expectRefused(
      {kNeedsFriend, -4, "Complete the daily cash sign-ins of this amount first."});  // no friend yet
  // The signings of 60100 fall on days 0 and 2, with 60101 signed on day 1 between them: the count
  // of signed days matters here, not that they are consecutive.
  SignDays(kTwoDays, 1);

  auto first = Redeem(kTwoDays);
  ASSERT_EQ(first.String("result"), "success") << first.String("retMsg").value_or("");
  EXPECT_EQ(first.String("status"), "pending");
  EXPECT_EQ(first.Long("score"), 0) << "a quick cash-out takes no points";
  EXPECT_EQ(first.Long("redeemCount"), 0);
  // The first request is still pending, so asking already uses up the completion, before any
  // approval.
  expectRefused({kTwoDays, -4, "You have already cashed out this amount."});

  auto queue = Pending()["withdrawals"];
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue[0]["tier"], kTwoDays);
  EXPECT_EQ(queue[0]["amount"], 1.5);
  EXPECT_EQ(queue[0]["points"], 0);
  EXPECT_EQ(queue[0]["quickTask"], kTwoDays);
  const std::string id = std::to_string(queue[0]["id"].get<long long>());
  auto records = Post("/getredeemrecord.php", TestServer::Common("dev-q", sid)).List("recordList");
  ASSERT_TRUE(records && records->size() == 1u);
  EXPECT_EQ(records->at(0).AsMap()->Double("amount"), 1.5);
  EXPECT_EQ(records->at(0).AsMap()->String("status"), "pending");

  ASSERT_EQ(server->AdminJson(
                "POST", "/admin/withdrawals/reject?id=" + id + "&reason=wrong%20address&by=op")["status"],
            "rejected");
  EXPECT_EQ(Score(), 0) << "nothing to give back";
  auto again = Redeem(kTwoDays);
  ASSERT_EQ(again.String("result"), "success") << again.String("retMsg").value_or("");
  // The rejected request has left the pending list, so entry 0 is the new one.
  const std::string id2 = std::to_string(Pending()["withdrawals"][0]["id"].get<long long>());
  ASSERT_EQ(server->AdminJson("POST", "/admin/withdrawals/approve?id=" + id2 + "&by=op")["status"],
            "approved");
  // Unlike the rejection, an approval keeps the completion used.
  expectRefused({kTwoDays, -4, "You have already cashed out this amount."});
  EXPECT_TRUE(server->AdminJson("GET", "/admin/audit")["mismatches"].empty());
}

// Twenty requests for one completed task at once, on two server processes of one database:
// exactly one pending payout.
TEST_F(QuickPayoutTest, SimultaneousQuickRedemptionsOfOneTaskCreateOnePayout) {
  SignDays(kTwoDays, 2);
  TestServer other(server->DatabaseUrl(), Config());
  ASSERT_TRUE(other.Ok()) << other.Error();
  // The first server's clock is two days ahead after SignDays; the second must show the same time,
  // or the two would judge the task on different days.
  other.now = server->now.load();
  std::atomic<int> created{0}, used{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 20; ++i)
    threads.emplace_back([&, i] {
      // Odd threads use the second server and even ones the first, ten each, all with the same
      // session, which both find in the shared database.
      auto reply = (i % 2 ? other : *server).Post("/redeem.php", RedeemBody(sid, kTwoDays));
      // A lost reply counts in neither total, so 1 created plus 19 used also proves that all
      // twenty requests were answered.
      if (!reply) return;
      if (reply->String("result") == "success") ++created;
      if (reply->String("retMsg") == "You have already cashed out this amount.") ++used;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(created, 1);
  EXPECT_EQ(used, 19);
  EXPECT_EQ(Pending()["withdrawals"].size(), 1u);
  EXPECT_TRUE(server->AdminJson("GET", "/admin/audit")["mismatches"].empty());
}

}  // namespace
}  // namespace wstest
