// Invitations and payout requests through real enciphered requests to a real
// server. Compiled twice: on SQLite (unit) and on PostgreSQL (pg).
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
// The build flag picks the database; the tests themselves are the same for both.
constexpr Backend kBackend = Backend::Postgres;
#else
constexpr Backend kBackend = Backend::Sqlite;
#endif

// Settings with round numbers, so that each balance below can be worked out by hand: 1000 points
// at the start, 1000 for each board, none for a video and no tasks that could add to it.
nlohmann::ordered_json Config() {
  auto c = TestConfigJson();
  c["initScore"] = 1000;
  c["sessionTtlSeconds"] = 30 * 86400;
  c["tasks"] = nlohmann::ordered_json::array();
  c["events"] = nlohmann::ordered_json::parse(R"([{"targetType": 101, "targetId": 1000, "points": 1000}])");
  // Videos pay nothing, so they count towards an effective invitee without changing balances or
  // commission.
  c["video"] = nlohmann::ordered_json::parse(R"({"dailyLimit": 50, "intervalSeconds": 0, "points": 0})");
  // The tests redeem type 1, which costs 3500 points.
  c["redpacketList"] = nlohmann::ordered_json::parse(
      R"([{"type": 1, "amount": 0.35, "score": 3500}, {"type": 2, "amount": 1, "score": 10000}])");
  // An invitee becomes effective after 2 boards and 1 video. The commission is 100 permille, so
  // 2000 earned points give the inviter 200, claimable after an hour. Binding pays the invitee 200
  // and is open for two hours.
  c["invite"] = nlohmann::ordered_json::parse(R"({
    "shareLink": "https://play.example/join?code={code}&from=share", "bindPrize": 200,
    "bindAgeLimitSeconds": 7200, "effectiveBoards": 2, "effectiveVideos": 1,
    "commissionPermille": 100, "commissionHoldSeconds": 3600})");
  c["payout"] = nlohmann::ordered_json::parse(R"({"dailyLimit": 2})");
  return c;
}

class InvitePayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<TestServer>(kBackend, Config());
    ASSERT_TRUE(server->Ok()) << BackendName(kBackend) << ": " << server->Error();
  }
  // A missing reply is recorded as a failure and replaced by an empty dictionary, so the checks
  // that follow report a mismatch and the test can go on. Failures are not fatal here, because the
  // method returns a value.
  ReplyDict Post(const std::string& path, const JsonWriter& w) {
    auto reply = server->Post(path, w);
    EXPECT_TRUE(reply.has_value()) << path;
    return reply.value_or(ReplyDict());
  }
  std::string CodeOf(const std::string& device, const std::string& sid) {
    return Post("/getinvitedata.php", TestServer::Common(device, sid)).String("inviteCode").value_or("");
  }
  // Sends the code exactly as given, spaces included, so tests can check how the server tidies it.
  ReplyDict Bind(const std::string& device, const std::string& sid, const std::string& code) {
    auto w = TestServer::Common(device, sid);
    w.Add("inviteCode", code);
    return Post("/bindinvitecode.php", w);
  }
  // Reports one finished board, which matches the configured event and earns 1000 points.
  void Board(const std::string& device, const std::string& sid) {
    auto w = TestServer::Common(device, sid);
    w.Add("targetType", 101).Add("targetId", 1000).Add("targetExtra", 0).Add("finishCount", 1);
    EXPECT_EQ(Post("/event.php", w).String("result"), "success");
  }
  void Video(const std::string& device, const std::string& sid) {
    auto w = TestServer::Common(device, sid);
    w.Add("adpId", "BUAds").Add("videoSrc", "test");
    EXPECT_EQ(Post("/watchvideo.php", w).String("result"), "success");
  }
  // Returns the reply unchecked, since refusals are part of what the tests look at.
  ReplyDict Redeem(const std::string& device, const std::string& sid, int type, const std::string& address) {
    auto w = TestServer::Common(device, sid);
    w.Add("type", type).Add("openId", address).Add("unionId", "").Add("way", 4);
    return Post("/redeem.php", w);
  }
  nlohmann::json Review() { return server->AdminJson("GET", "/admin/withdrawals/review?status=pending"); }
  // Reads the balance through the admin interface, so it does not depend on what a player reply
  // claims.
  long long Score(const std::string& device) {
    return server->AdminJson("GET",
                             std::string("/admin/player?appId=") + kAppId + "&deviceId=" + device)["score"];
  }

  std::unique_ptr<TestServer> server;
};

TEST_F(InvitePayoutTest, InviteDataIssuesOneStableCodeAndTheShareLink) {
  const std::string sid = server->Login("dev-a");
  auto data = Post("/getinvitedata.php", TestServer::Common("dev-a", sid));
  const std::string code = data.String("inviteCode").value_or("");
  EXPECT_EQ(code.size(), 8u);
  EXPECT_EQ(data.String("parentInviteCode"), "");
  EXPECT_EQ(data.String("wxshareLink"), "https://play.example/join?code=" + code + "&from=share");
  EXPECT_EQ(data.Long("bindInvitePrize"), 200);
  // Asking again must not issue a new code, or links already shared would stop matching.
  EXPECT_EQ(CodeOf("dev-a", sid), code);
  const std::string other = server->Login("dev-b");
  EXPECT_NE(CodeOf("dev-b", other), code);
}

TEST_F(InvitePayoutTest, BindingIsRefusedForSelfSecondBindCycleAndOldAccounts) {
  const std::string a = server->Login("dev-a"), b = server->Login("dev-b"), c = server->Login("dev-c");
  const std::string codeA = CodeOf("dev-a", a), codeB = CodeOf("dev-b", b), codeC = CodeOf("dev-c", c);

  // The spaces around the code must be ignored, as they easily slip in when a code is pasted.
  auto bound = Bind("dev-b", b, "  " + codeA + " ");
  EXPECT_EQ(bound.String("result"), "success");
  EXPECT_EQ(bound.String("parentInviteCode"), codeA);
  EXPECT_EQ(bound.Long("score"), 1200);                            // the binding prize, on the ledger
  EXPECT_EQ(Bind("dev-c", c, codeB).String("result"), "success");  // a -> b -> c

  // Each case must be refused for its own reason, so the message is compared and not just the
  // failure. By now b is bound to a and c to b, which makes codeC a cycle for a even though a did
  // not invite c directly.
  struct Case {
    const char* name;
    std::string device, sid, code, message;
  };
  const Case cases[] = {
      {"second bind", "dev-b", b, codeC, "You have already bound an invite code."},
      {"own code", "dev-a", a, codeA, "You cannot bind your own invite code."},
      {"cycle through an invitee's invitee", "dev-a", a, codeC,
       "You cannot bind the code of a friend you invited."},
      {"unknown code", "dev-a", a, "NOSUCHCD", "This invite code does not exist."},
      {"only spaces", "dev-a", a, "   ", "Please enter an invite code."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto reply = Bind(k.device, k.sid, k.code);
    EXPECT_EQ(reply.String("result"), "fail");
    EXPECT_EQ(reply.String("retMsg"), k.message);
  }
  // The start score is untouched, which also shows that the inviter earns nothing from the bind of
  // dev-b itself.
  EXPECT_EQ(Score("dev-a"), 1000);  // no refused bind paid anything

  server->Advance(7201);
  const std::string late = server->Login("dev-d");
  // Puts dev-d one second past the limit of 7200. The code of dev-a is valid, so only the age of
  // the account can cause the refusal.
  server->Advance(7201);
  EXPECT_EQ(Bind("dev-d", late, codeA).String("retMsg"), "Invite codes can only be bound by new players.");
  // The refused second bind has not replaced the first parent.
  EXPECT_EQ(Post("/getinvitedata.php", TestServer::Common("dev-b", b)).String("parentInviteCode"), codeA);
}

// Follows one invitee from binding to a paid commission. Only what it does after binding counts,
// both for becoming effective and for the inviter's share.
TEST_F(InvitePayoutTest, InviteeBecomesEffectiveAndItsEarningsPayCommissionAfterTheHold) {
  const std::string a = server->Login("dev-a"), b = server->Login("dev-b");
  Board("dev-b", b);  // before binding: counts for nothing
  ASSERT_EQ(Bind("dev-b", b, CodeOf("dev-a", a)).String("result"), "success");

  // Fetches the list anew on each call, so every check sees the current state.
  auto sons = [&] { return Post("/getallsonsstate.php", TestServer::Common("dev-a", a)).List("sonList"); };
  auto list = sons();
  ASSERT_TRUE(list && list->size() == 1);
  EXPECT_EQ(list->at(0).AsMap()->String("effective"), "False");
  Board("dev-b", b);
  Video("dev-b", b);
  // The video condition is met, but the board played before binding is not counted; with it there
  // would be two boards and the invitee would already be effective.
  EXPECT_EQ(sons()->at(0).AsMap()->String("effective"), "False");  // one board of two
  Board("dev-b", b);
  EXPECT_EQ(sons()->at(0).AsMap()->String("effective"), "True");
  EXPECT_EQ(Post("/getinvitedata.php", TestServer::Common("dev-a", a)).Long("effectiveNum"), 1);

  // B earned 1000 (before binding, no commission) + 200 (binding prize, none) + 2 x 1000 after.
  auto claim = [&] { return Post("/claimcommissionprize.php", TestServer::Common("dev-a", a)); };
  EXPECT_EQ(Post("/heartbeat.php", TestServer::Common("dev-a", a)).String("requestClaimCommissionPrize"),
            "false");
  // A claim with nothing to pay has no score in its reply; the tests use that to tell it from a
  // paid one.
  EXPECT_FALSE(claim().Has("score"));  // still held
  // One second past the hold of 3600.
  server->Advance(3601);
  EXPECT_EQ(Post("/heartbeat.php", TestServer::Common("dev-a", a)).String("requestClaimCommissionPrize"),
            "true");
  auto paid = claim();
  // The inviter's 1000 plus a tenth of the 2000 points earned after binding. Counting the earlier
  // board would give 1300.
  EXPECT_EQ(paid.Long("score"), 1000 + 200);
  ASSERT_TRUE(paid.List("gotTipList") && paid.List("gotTipList")->size() == 1);
  EXPECT_FALSE(claim().Has("score"));  // paid once
  EXPECT_EQ(Score("dev-a"), 1200);
  // The audit must find no account that disagrees with its records after prize, earnings and
  // commission.
  EXPECT_TRUE(server->AdminJson("GET", "/admin/audit")["mismatches"].empty());
}

// Twenty threads claim the same 200 points with the same session. Exactly one reply may carry a
// score, and the balance must show a single payment.
TEST_F(InvitePayoutTest, SimultaneousCommissionClaimsPayOnce) {
  const std::string a = server->Login("dev-a"), b = server->Login("dev-b");
  ASSERT_EQ(Bind("dev-b", b, CodeOf("dev-a", a)).String("result"), "success");
  Board("dev-b", b);
  Board("dev-b", b);
  Video("dev-b", b);
  server->Advance(3601);
  std::atomic<int> paid{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 20; ++i)
    threads.emplace_back([&] {
      auto reply = server->Post("/claimcommissionprize.php", TestServer::Common("dev-a", a));
      // A request without any reply is not counted here; the balance check below still catches a
      // double payment.
      if (reply && reply->Has("score")) ++paid;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(Score("dev-a"), 1200);
}

TEST_F(InvitePayoutTest, PayoutHoldsThePointsUntilApprovedOrRefundsThemOnRejection) {
  const std::string a = server->Login("dev-a");
  Board("dev-a", a);
  Board("dev-a", a);  // 3000 points... plus 1000 from the login
  // 1000 from the start plus two boards.
  ASSERT_EQ(Score("dev-a"), 3000);
  Board("dev-a", a);  // 4000
  // The leading space and the capitals are deliberate: the review queue must show the address
  // trimmed and in lower case.
  auto first = Redeem("dev-a", a, 1, " Me@Example.com");
  EXPECT_EQ(first.Int("retCode"), 0);
  // 4000 less the price of 3500, taken when the request is made and not when it is approved, so
  // the same points cannot be spent twice.
  EXPECT_EQ(first.Long("score"), 500);  // held at once
  auto records = [&] {
    return Post("/getredeemrecord.php", TestServer::Common("dev-a", a)).List("recordList");
  };
  EXPECT_EQ(records()->at(0).AsMap()->String("status"), "pending");

  auto queue = Review();
  ASSERT_EQ(queue["withdrawals"].size(), 1u);
  const auto& w = queue["withdrawals"][0];
  EXPECT_EQ(w["account"], "me@example.com");
  EXPECT_TRUE(w["flags"].empty()) << w.dump();
  EXPECT_EQ(w["history"]["boards"], 3);
  // Only earned points are listed under event; the 1000 from the start are not among them.
  EXPECT_EQ(w["history"]["earnedBySource"]["event"], 3000);
  const std::string id = std::to_string(w["id"].get<long long>());

  EXPECT_EQ(server->AdminJson("POST", "/admin/withdrawals/approve?id=" + id + "&by=carol")["status"],
            "approved");
  // A decided request cannot be decided again. Otherwise a paid request could also be refunded.
  EXPECT_EQ(server->AdminJson("POST", "/admin/withdrawals/reject?id=" + id)["httpStatus"], 409);
  EXPECT_EQ(records()->at(0).AsMap()->String("status"), "paid");
  // Approval takes nothing more, since the points were held from the beginning.
  EXPECT_EQ(Score("dev-a"), 500);

  Board("dev-a", a);
  Board("dev-a", a);
  Board("dev-a", a);  // 3500
  // The address equals the first one after tidying, so this is not a change of address. The price
  // uses up the whole balance.
  ASSERT_EQ(Redeem("dev-a", a, 1, "me@example.com").Int("retCode"), 0);
  // The queue lists only pending requests, so the approved one is gone and index 0 is the new one.
  const std::string id2 = std::to_string(Review()["withdrawals"][0]["id"].get<long long>());
  EXPECT_EQ(server->AdminJson("POST", "/admin/withdrawals/reject?id=" + id2 +
                                          "&reason=duplicate%20account&by=carol")["status"],
            "rejected");
  EXPECT_EQ(Score("dev-a"), 3500);  // refunded exactly
  // Records come newest first: index 0 is now the second request.
  auto rejected = records()->at(0).AsMap();
  EXPECT_EQ(rejected->String("status"), "rejected");
  EXPECT_EQ(rejected->String("reason"), "duplicate account");
  const auto actions = server->AdminJson("GET", "/admin/actions")["actions"];
  // Two entries, newest first: the refused attempt to reject the approved request left none.
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0]["action"], "reject");
  // The name given in the by parameter is stored with a prefix that marks the way it came in.
  EXPECT_EQ(actions[0]["actor"], "api:carol");
  EXPECT_EQ(actions[1]["action"], "approve");
  EXPECT_TRUE(server->AdminJson("GET", "/admin/audit")["mismatches"].empty());
}

// Two accounts use addresses that change or overlap. Such requests are accepted and charged but
// held for review, while those over the daily limit or with a malformed address are refused
// outright.
TEST_F(InvitePayoutTest, ChangedOrSharedAddressIsHeldAndFlaggedAndTheDailyLimitHolds) {
  const std::string a = server->Login("dev-a"), b = server->Login("dev-b");
  for (int i = 0; i < 10; ++i) Board("dev-a", a);  // 11000
  for (int i = 0; i < 3; ++i) Board("dev-b", b);   // 4000
  ASSERT_EQ(Redeem("dev-a", a, 1, "a@example.com").Int("retCode"), 0);
  auto changed = Redeem("dev-a", a, 1, "other@example.com");
  ASSERT_EQ(changed.Int("retCode"), 0);
  auto limited = Redeem("dev-a", a, 1, "a@example.com");
  EXPECT_EQ(limited.Int("retCode"), -4);  // two a day
  EXPECT_EQ(limited.String("retMsg"), "You have reached today's cash-out limit. Please try again tomorrow.");
  // Differs from the first address of dev-a only in case, so it must count as the same one.
  ASSERT_EQ(Redeem("dev-b", b, 1, "A@example.com").Int("retCode"), 0);
  EXPECT_EQ(Redeem("dev-b", b, 1, "not-an-address").Int("retCode"), -4);

  const auto queue = Review()["withdrawals"];
  // Three accepted requests in the order they were made; the two refused ones never reached the
  // queue.
  ASSERT_EQ(queue.size(), 3u);
  auto flags = [&](std::size_t i) {
    std::vector<std::string> out;
    for (const auto& f : queue[i]["flags"]) out.push_back(f);
    return out;
  };
  // The first user of an address is not held. Its flag appears only because dev-b used the same
  // address later, so flags here reflect the state at review time.
  EXPECT_FALSE(queue[0]["held"]);
  EXPECT_EQ(flags(0), std::vector<std::string>{"address-on-several-accounts"});
  EXPECT_TRUE(queue[1]["held"]);
  EXPECT_EQ(flags(1), std::vector<std::string>{"address-changed"});
  EXPECT_TRUE(queue[2]["held"]);
  EXPECT_EQ(flags(2),
            (std::vector<std::string>{"address-of-another-account", "address-on-several-accounts"}));

  // A full day later the daily count starts again, and the request is taken with the address dev-a
  // used first.
  server->Advance(86400);
  EXPECT_EQ(Redeem("dev-a", a, 1, "a@example.com").Int("retCode"), 0);  // a new day
  // Three accepted requests were paid for, leaving 500; the one over the limit cost nothing.
  EXPECT_EQ(Score("dev-a"), 11000 - 3 * 3500);
}

}  // namespace
}  // namespace wstest

namespace wstest {
namespace {

// Two server processes on one database: two accounts asking for the same
// new address at once; the address belongs to exactly one of them.
TEST_F(InvitePayoutTest, TwoAccountsRacingForOneAddressOnTwoServersLeaveExactlyOneOwner) {
  // Shares the database of the first server but nothing in memory, so a lock inside one process
  // could not settle this race.
  TestServer other(server->DatabaseUrl(), Config());
  ASSERT_TRUE(other.Ok()) << other.Error();
  constexpr int kAccounts = 8;
  std::vector<std::string> sids;
  for (int i = 0; i < kAccounts; ++i) {
    const std::string device = "race-" + std::to_string(i);
    sids.push_back(server->Login(device));
    // 4000 points cover the price of 3500, so no request fails for lack of points.
    for (int b = 0; b < 3; ++b) Board(device, sids.back());  // 4000 points
  }
  std::atomic<int> created{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kAccounts; ++i)
    threads.emplace_back([&, i] {
      auto w = TestServer::Common("race-" + std::to_string(i), sids[static_cast<std::size_t>(i)]);
      w.Add("type", 1).Add("openId", "shared@example.com").Add("unionId", "").Add("way", 4);
      // Odd accounts go to the second server and even ones to the first, four each. The sessions
      // were all opened on the first server, so the second must accept them from the database.
      auto reply = (i % 2 ? other : *server).Post("/redeem.php", w);
      if (reply && reply->Int("retCode") == 0) ++created;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(created, kAccounts);  // every request is taken; all but one are held
  int unheld = 0, foreign = 0;
  const auto queue = Review()["withdrawals"];
  ASSERT_EQ(queue.size(), static_cast<std::size_t>(kAccounts));
  for (const auto& w : queue) {
    if (!w["held"].get<bool>()) ++unheld;
    for (const auto& f : w["flags"])
      if (f == "address-of-another-account") ++foreign;
  }
  // Exactly one owner: none would mean that every account was held, two that both servers gave the
  // address away.
  EXPECT_EQ(unheld, 1);
  EXPECT_EQ(foreign, kAccounts - 1);
  EXPECT_TRUE(server->AdminJson("GET", "/admin/audit")["mismatches"].empty());
}

}  // namespace
}  // namespace wstest
