// Dividends through real enciphered requests to a real server: the
// invitation dragon, gains over restarts and server days, the bonus wheels,
// compounding, the ranking and cash-outs through the payout review.
// Compiled twice: on SQLite (unit) and on PostgreSQL (pg).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "server/db/Database.h"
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

nlohmann::ordered_json Config() {
  auto c = TestConfigJson();
  c["initScore"] = 1000;
  c["sessionTtlSeconds"] = 30 * 86400;
  c["tasks"] = nlohmann::ordered_json::array();
  c["events"] = nlohmann::ordered_json::parse(R"([{"targetType": 101, "targetId": 1000, "points": 10}])");
  c["invite"] = nlohmann::ordered_json::parse(R"({"effectiveBoards": 1, "effectiveVideos": 0})");
  c["profit"] = nlohmann::ordered_json::parse(R"({
    "gainMicrosPerMinute": 10000, "limitedMicrosPerMinute": 3000, "sonsPerDragon": 2, "piecesPerKind": 6,
    "wheels": [
      {"type": 1, "sonCount": 1, "dailySpins": 1, "prizes": [
        {"prizeId": 11, "descr": "30 min", "cate": 1, "kind": "dragon", "count": 30, "weight": 1}]},
      {"type": 2, "sonCount": 2, "dailySpins": 2, "prizes": [
        {"prizeId": 21, "descr": "300", "cate": 3, "kind": "points", "count": 300, "weight": 1},
        {"prizeId": 22, "descr": "none", "cate": 6, "kind": "nothing", "weight": 0}]},
      {"type": 4, "sonCount": 9, "prizes": [{"prizeId": 41, "kind": "piece", "count": 1, "weight": 1}]}],
    "tickets": [{"type": 7, "amount": 1, "limit": 1}, {"type": 8, "amount": 5}]})");
  return c;
}

class ProfitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<TestServer>(kBackend, Config());
    ASSERT_TRUE(server->Ok()) << BackendName(kBackend) << ": " << server->Error();
  }
  ReplyDict Post(const std::string& path, const JsonWriter& w) {
    auto reply = server->Post(path, w);
    EXPECT_TRUE(reply.has_value()) << path;
    return reply.value_or(ReplyDict());
  }
  struct Player {
    std::string device, sid;
  };
  Player Login(const std::string& device) { return {device, server->Login(device)}; }
  ReplyDict Call(const Player& p, const std::string& path) {
    return Post(path, TestServer::Common(p.device, p.sid));
  }
  // A new invitee of the parent that has completed its board (effective).
  Player Invitee(const Player& parent, const std::string& device, bool effective = true) {
    const std::string code = Call(parent, "/getinvitedata.php").String("inviteCode").value_or("");
    auto child = Login(device);
    auto w = TestServer::Common(child.device, child.sid);
    w.Add("inviteCode", code);
    EXPECT_EQ(Post("/bindinvitecode.php", w).String("result"), "success");
    if (effective) {
      auto e = TestServer::Common(child.device, child.sid);
      e.Add("targetType", 101).Add("targetId", 1000).Add("targetExtra", 0).Add("finishCount", 1);
      EXPECT_EQ(Post("/event.php", e).String("result"), "success");
    }
    return child;
  }
  // A player holding the invitation dragon, claimed now.
  Player WithDragon(const std::string& device) {
    auto p = Login(device);
    Invitee(p, device + "-a");
    Invitee(p, device + "-b");
    EXPECT_EQ(Call(p, "/claimpoint.php").Int("point"), 1);
    return p;
  }
  ReplyDict Spin(const Player& p, int wheel) {
    auto w = TestServer::Common(p.device, p.sid);
    w.Add("type", wheel);
    return Post("/rotatebonuswheel.php", w);
  }
  ReplyDict Redeem(const Player& p, int type) {
    auto w = TestServer::Common(p.device, p.sid);
    w.Add("type", type);
    return Post("/redeembonus.php", w);
  }
  void BindWeixin(const Player& p) {
    auto w = TestServer::Common(p.device, p.sid);
    w.Add("unionId", "union-" + p.device).Add("nickname", "n").Add("headImgUrl", "").Add("openId", "o");
    EXPECT_EQ(Post("/bindweixin.php", w).String("result"), "success");
  }
  long long Score(const Player& p) {
    return server->AdminJson("GET",
                             std::string("/admin/player?appId=") + kAppId + "&deviceId=" + p.device)["score"];
  }
  // Runs SQL on the server's database (fixtures the game cannot reach in a few requests).
  void Sql(const std::string& sql) {
    std::string error;
    auto db = wsserver::Database::Open(server->DatabaseUrl(), 1, error);
    ASSERT_TRUE(db) << error;
    ASSERT_EQ(db->Run("fixture",
                      [&](wsserver::DbConnection& c) {
                        c.Exec(sql);
                        return true;
                      }),
              wsserver::JobOutcome::Committed);
  }
  std::int64_t PlayerId(const Player& p) {
    return server->AdminJson("GET",
                             std::string("/admin/player?appId=") + kAppId + "&deviceId=" + p.device)["id"];
  }

  std::unique_ptr<TestServer> server;
};

TEST_F(ProfitTest, EffectiveInviteesActivateOnePermanentDragon) {
  auto p = Login("parent");
  Invitee(p, "kid-1");
  Invitee(p, "kid-2", false);
  auto data = Call(p, "/getbonusdata.php");
  EXPECT_DOUBLE_EQ(data.Double("activeProgress").value_or(-1), 0.5);
  EXPECT_DOUBLE_EQ(data.Double("progressPerSon").value_or(-1), 0.5);
  // One effective invitee of two is not enough.
  auto early = Call(p, "/claimpoint.php");
  EXPECT_EQ(early.String("result"), "fail");
  EXPECT_EQ(early.Int("point"), 0);
  Invitee(p, "kid-3");
  auto claimed = Call(p, "/claimpoint.php");
  EXPECT_EQ(claimed.String("result"), "success");
  EXPECT_EQ(claimed.Int("point"), 1);
  EXPECT_EQ(claimed.Bool("isPointClaimed"), true);
  EXPECT_EQ(claimed.Int("todayProduceCount"), 1);
  // Claimed once only, whatever more invitees come.
  Invitee(p, "kid-4");
  EXPECT_EQ(Call(p, "/claimpoint.php").String("result"), "fail");
  EXPECT_EQ(Call(p, "/getbonusdata.php").Int("point"), 1);
}

TEST_F(ProfitTest, ClaimedGainIsRateTimesWholeMinutesAcrossRestartsAndDays) {
  auto p = WithDragon("miner");
  const std::string url = server->DatabaseUrl();
  std::int64_t now = server->now;
  struct Step {
    std::int64_t advance;
    bool restart;
    double claimed;  // yuan at 0.01 per minute
  };
  const Step steps[] = {
      {59, false, 0.0},           // not yet a minute
      {1, false, 0.01},           // the first minute
      {90, false, 0.01},          // one minute, 30 s carried
      {30, true, 0.01},           // the carried 30 s complete a minute after a restart
      {16 * 3600, false, 9.60},   // past the server day's midnight
      {86400 + 59, true, 14.40},  // a whole further day, 59 s carried, restarted
      {1, false, 0.01},
  };
  double total = 0;
  for (const auto& s : steps) {
    now += s.advance;
    if (s.restart) {
      server.reset();
      server = std::make_unique<TestServer>(url, Config());
      ASSERT_TRUE(server->Ok()) << server->Error();
      p.sid = server->Login(p.device);
    }
    server->now = now;
    auto reply = Call(p, "/claimdailybonusprize.php");
    ASSERT_EQ(reply.String("result"), "success") << s.advance;
    EXPECT_NEAR(reply.Double("claimedAmount").value_or(-1), s.claimed, 1e-9) << s.advance;
    total += s.claimed;
    EXPECT_NEAR(reply.Double("amount").value_or(-1), total, 1e-9) << s.advance;
  }
  auto data = Call(p, "/getbonusdata.php");
  EXPECT_EQ(data.Bool("requestClaimDailyBonusPrize"), false);
  EXPECT_NEAR(data.Double("gainsPerPoint").value_or(-1), 14.4, 1e-9);
  EXPECT_NEAR(data.Double("totalPlatformGains").value_or(-1), total, 0.005);
}

TEST_F(ProfitTest, WheelsUnlockByTodaysInvitationsAndPayWhatTheServerDrew) {
  auto p = Login("spinner");
  auto locked = Spin(p, 1);
  EXPECT_EQ(locked.Int("retCode"), 1);
  EXPECT_TRUE(locked.Has("retMsg"));
  Invitee(p, "friend-1", false);
  auto wheels = Call(p, "/getbonuswheeldata.php");
  EXPECT_EQ(wheels.Int("dailySonCount"), 1);
  auto usable = wheels.List("usableCountList").value();
  ASSERT_EQ(usable.size(), 3u);
  EXPECT_EQ(usable[0].AsMap()->Int("count"), 1);  // wheel 1 needs one invitation
  EXPECT_EQ(usable[1].AsMap()->Int("count"), 0);  // wheel 2 needs two
  EXPECT_EQ(wheels.List("prizeList")->size(), 4u);
  EXPECT_EQ(wheels.List("oddsList")->size(), 4u);  // three wheels and the pieces' kind

  auto spun = Spin(p, 1);
  EXPECT_EQ(spun.Int("retCode"), 0);
  EXPECT_EQ(spun.Int("prizeId"), 11);
  EXPECT_EQ(spun.Int("usableCount"), 0);
  auto buff = Call(p, "/getbonusbuff.php");
  EXPECT_EQ(buff.Bool("isInBuff"), true);
  EXPECT_EQ(buff.Long("remaining"), 1800);
  EXPECT_EQ(Spin(p, 1).Int("retCode"), 1);  // one spin a day

  // The limited dragon earns only its 30 minutes, claimed later.
  server->Advance(45 * 60);
  EXPECT_NEAR(Call(p, "/claimdailybonusprize.php").Double("claimedAmount").value_or(-1), 30 * 0.003, 1e-9);
  EXPECT_EQ(Call(p, "/getbonusbuff.php").Long("remaining"), 0);

  // The points wheel: the player's balance moves by exactly the drawn prize.
  Invitee(p, "friend-2", false);
  const long long before = Score(p);
  auto points = Spin(p, 2);
  EXPECT_EQ(points.Int("retCode"), 0);
  EXPECT_EQ(points.Int("prizeId"), 21);
  EXPECT_EQ(points.Long("score"), before + 300);
  EXPECT_EQ(Score(p), before + 300);

  // The invitations were today's: the next server day locks the wheels again.
  server->Advance(86400);
  EXPECT_EQ(Call(p, "/getbonuswheeldata.php").Int("dailySonCount"), 0);
  EXPECT_EQ(Spin(p, 2).Int("retCode"), 1);
  EXPECT_EQ(Spin(p, 3).Int("retCode"), 1);  // no such wheel

  auto odds = Call(p, "/getoddsdata.php").Dump();
  EXPECT_NE(odds.find("\"bonuswheel1\""), std::string::npos);
}

TEST_F(ProfitTest, CompoundingTakesSixOfEachKindOrNothing) {
  auto p = Login("collector");
  (void)Call(p, "/getbonusdata.php");
  const std::string id = std::to_string(PlayerId(p));
  Sql("INSERT INTO profit_pieces (player_id, kind, count) VALUES (" + id + ", 1, 7), (" + id + ", 2, 6), (" +
      id + ", 3, 6), (" + id + ", 4, 6), (" + id + ", 5, 5)");
  auto refused = Call(p, "/createbonuspiece.php");
  EXPECT_EQ(refused.String("result"), "fail");
  EXPECT_TRUE(refused.Has("retMsg"));
  EXPECT_EQ(refused.Int("point"), 0);
  // Nothing was taken: the kinds before the missing one still hold their pieces.
  EXPECT_EQ(refused.List("pieceList")->at(0).AsMap()->Int("count"), 7);
  EXPECT_EQ(refused.List("pieceList")->size(), 5u);

  Sql("UPDATE profit_pieces SET count = 6 WHERE kind = 5 AND player_id = " + id);
  auto made = Call(p, "/createbonuspiece.php");
  EXPECT_EQ(made.String("result"), "success");
  EXPECT_EQ(made.Int("type"), 10);
  EXPECT_EQ(made.Int("point"), 1);
  auto left = made.List("pieceList").value();
  ASSERT_EQ(left.size(), 1u);  // only the seventh piece of kind 1
  EXPECT_EQ(left[0].AsMap()->Int("type"), 1);
  EXPECT_EQ(left[0].AsMap()->Int("count"), 1);
  // Pieces are won, never made on request.
  auto w = TestServer::Common(p.device, p.sid);
  w.Add("createPiece", true);
  EXPECT_EQ(Post("/createbonuspiece.php", w).String("result"), "fail");
}

TEST_F(ProfitTest, RankingListsMostDragonsFirst) {
  auto a = Login("rank-a"), b = Login("rank-b"), c = Login("rank-c");
  for (const auto* p : {&a, &b, &c}) (void)Call(*p, "/getbonusdata.php");
  Sql("UPDATE profit_accounts SET point = 5 WHERE player_id = " + std::to_string(PlayerId(b)));
  Sql("UPDATE profit_accounts SET point = 2 WHERE player_id = " + std::to_string(PlayerId(a)));
  auto w = TestServer::Common(a.device, a.sid);
  w.Add("rankingType", 1).Add("start", 0).Add("stop", 29).Add("reverse", true);
  auto rank = Post("/getrankinglist.php", w);
  EXPECT_EQ(rank.Int("rankingType"), 1);
  EXPECT_EQ(rank.Int("myRanking"), 2);
  EXPECT_EQ(rank.Int("myScore"), 2);
  auto list = rank.List("rankingList").value();
  ASSERT_EQ(list.size(), 2u);  // a player without dragons is not ranked
  EXPECT_EQ(list[0].AsMap()->Int("ranking"), 1);
  EXPECT_EQ(list[0].AsMap()->Int("score"), 5);
  EXPECT_EQ(list[1].AsMap()->Int("score"), 2);
  auto mine = TestServer::Common(c.device, c.sid);
  mine.Add("rankingType", 1).Add("start", 0).Add("stop", 29).Add("reverse", true);
  EXPECT_EQ(Post("/getrankinglist.php", mine).Int("myRanking"), 0);
}

TEST_F(ProfitTest, CashOutWaitsForReviewAndARejectionGivesTheMoneyBack) {
  auto p = WithDragon("earner");
  server->Advance(700 * 60);  // 7 yuan
  EXPECT_NEAR(Call(p, "/claimdailybonusprize.php").Double("amount").value_or(-1), 7.0, 1e-9);
  // No account to pay to yet.
  auto unbound = Redeem(p, 7);
  EXPECT_EQ(unbound.String("result"), "fail");
  EXPECT_EQ(unbound.Int("retCode"), 1);
  BindWeixin(p);
  auto one = Redeem(p, 7);
  EXPECT_EQ(one.Int("retCode"), 0);
  EXPECT_NEAR(one.Double("amount").value_or(-1), 6.0, 1e-9);
  EXPECT_EQ(Redeem(p, 7).Int("retCode"), 1);  // the 1-yuan amount once per account
  auto five = Redeem(p, 8);
  EXPECT_EQ(five.Int("retCode"), 0);
  EXPECT_NEAR(five.Double("amount").value_or(-1), 1.0, 1e-9);
  EXPECT_EQ(Redeem(p, 8).Int("retCode"), 1);  // 1 yuan left

  auto queue = server->AdminJson("GET", "/admin/withdrawals/review?status=pending")["withdrawals"];
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_DOUBLE_EQ(queue[0]["amount"].get<double>(), 1.0);
  EXPECT_EQ(queue[0]["points"], 0);
  const std::string first = std::to_string(queue[0]["id"].get<long long>());
  const std::string second = std::to_string(queue[1]["id"].get<long long>());
  // One cash-out of points made earlier: a rejected dividend cash-out must not take it off the count.
  Sql("UPDATE players SET redeem_count = 1 WHERE id = " + std::to_string(PlayerId(p)));
  EXPECT_EQ(server->AdminJson("POST", "/admin/withdrawals/approve?id=" + first + "&by=carol")["status"],
            "approved");
  EXPECT_EQ(
      server->AdminJson("POST", "/admin/withdrawals/reject?id=" + second + "&by=carol&reason=test")["status"],
      "rejected");
  // The rejected 5 yuan come back; the points were never touched.
  const long long score = Score(p);
  EXPECT_NEAR(Call(p, "/getbonusdata.php").Double("amount").value_or(-1), 6.0, 1e-9);
  EXPECT_NEAR(Call(p, "/getbonusdata.php").Double("amount").value_or(-1), 6.0, 1e-9);  // given back once
  EXPECT_EQ(Score(p), score);
  EXPECT_EQ(
      server->AdminJson("GET", std::string("/admin/player?appId=") + kAppId + "&deviceId=" + p.device)["redeemCount"],
      1);
  auto records = Call(p, "/getredeembonusrecord.php").List("recordList").value();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].AsMap()->String("resultCode"), "FAIL");
  EXPECT_DOUBLE_EQ(records[0].AsMap()->Double("amount").value_or(-1), 5.0);
  EXPECT_EQ(records[1].AsMap()->String("resultCode"), "SUCCESS");
}

TEST_F(ProfitTest, OnATestServerTheOperatorsClockCarriesGainsOverTwoDaysIntoAReviewedCashOut) {
  auto config = Config();
  config["testServer"] = true;
  server = std::make_unique<TestServer>(kBackend, config);
  ASSERT_TRUE(server->Ok()) << server->Error();
  // Two effective invitees activate the dragon; one more invitation today opens wheel 2.
  auto p = WithDragon("clocked");
  // Two server days later, moved by the operator's test clock, not by the test's own.
  const auto moved = server->AdminJson("POST", "/admin/clock?shiftSeconds=" + std::to_string(2 * 86400));
  EXPECT_EQ(moved["shiftSeconds"], 2 * 86400);
  auto claimed = Call(p, "/claimdailybonusprize.php");
  EXPECT_NEAR(claimed.Double("claimedAmount").value_or(-1), 2 * 14.40, 1e-9);
  // Yesterday's shared revenue is what was claimed yesterday: nothing, the claim is today's.
  EXPECT_NEAR(claimed.Double("platformGains").value_or(-1), 0.0, 1e-9);
  // The invitations were two days ago: the wheels are locked until someone is invited today.
  EXPECT_EQ(Spin(p, 2).Int("retCode"), 1);
  Invitee(p, "clocked-c", false);
  Invitee(p, "clocked-d", false);
  const long long before = Score(p);
  auto spun = Spin(p, 2);
  EXPECT_EQ(spun.Int("retCode"), 0);
  EXPECT_EQ(Score(p), before + 300);
  BindWeixin(p);
  auto redeemed = Redeem(p, 8);
  ASSERT_EQ(redeemed.Int("retCode"), 0);
  const std::string id = std::to_string(redeemed.Long("withdrawalId").value_or(0));
  EXPECT_EQ(server->AdminJson("POST", "/admin/withdrawals/approve?id=" + id + "&by=carol")["status"],
            "approved");
  auto records = Call(p, "/getredeembonusrecord.php").List("recordList").value();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].AsMap()->String("resultCode"), "SUCCESS");
  EXPECT_NEAR(Call(p, "/getbonusdata.php").Double("amount").value_or(-1), 2 * 14.40 - 5, 1e-9);
}

TEST_F(ProfitTest, ATestClockIsRefusedOnAnOrdinaryServer) {
  EXPECT_EQ(server->Admin("POST", "/admin/clock?shiftSeconds=86400").status, 403);
}

TEST_F(ProfitTest, RacingClaimsAndSpinsOnTwoServersPayOnce) {
  auto p = WithDragon("racer");  // two invitations today open wheel 2
  server->Advance(100 * 60);
  TestServer other(server->DatabaseUrl(), Config());
  ASSERT_TRUE(other.Ok()) << other.Error();
  other.now = server->now.load();
  std::atomic<int> spins{0};
  std::atomic<long long> claimedMicros{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] {
      TestServer& s = i % 2 ? other : *server;
      auto w = TestServer::Common(p.device, p.sid);
      auto claim = s.Post("/claimdailybonusprize.php", w);
      if (claim) claimedMicros += std::llround(claim->Double("claimedAmount").value_or(0) * 1e6);
      auto spin = TestServer::Common(p.device, p.sid);
      spin.Add("type", 2);
      auto r = s.Post("/rotatebonuswheel.php", spin);
      if (r && r->Int("retCode") == 0) ++spins;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(claimedMicros.load(), 100 * 10000);
  EXPECT_EQ(spins.load(), 2);  // two spins a day
  EXPECT_NEAR(Call(p, "/getbonusdata.php").Double("amount").value_or(-1), 1.0, 1e-9);
}

}  // namespace
}  // namespace wstest
