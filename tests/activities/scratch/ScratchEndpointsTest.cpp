// The scratch cards against a real server on a test clock: a card's prize
// is fixed when it is opened, a claim pays once (also under 50 claims at a
// time), doubling needs a counted video, the scratch cash goes through a
// pending payout, and the firecracker rankings. Compiled for SQLite and PostgreSQL.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/server/TestServer.h"

namespace wstest {
namespace {

#ifdef WS_SCRATCH_TEST_PG
// The backend is fixed when the file is compiled, so one build of these tests runs against one
// database kind.
constexpr Backend kBackend = Backend::Postgres;
#else
constexpr Backend kBackend = Backend::Sqlite;
#endif

using wsnet::ReplyDict;

// The test clock starts at 08:00 of the server day: the first round runs
// until 10:00, the second starts at 12:00. Each kind has one prize, so every
// draw is known: kind 1 pays 100 points, kind 2 1.50 yuan, kind 3 30 firecrackers.
nlohmann::ordered_json Config() {
  auto c = TestConfigJson();
  // Replaces the scratch section of the common test configuration. Kind 3 has a stock of 1 so that
  // a single opening sells it out. Its two prizes are equal but weigh 3 and 1, which keeps the
  // draw known while the published odds still differ. Withdrawal type 1 stands for the first
  // amount, 100 cents, and type 2 for 500.
  c["scratch"] = {
      {"dailyLimit", 6},
      {"withdrawCents", {100, 500, 1000}},
      {"rounds",
       {{{"beginHour", 8}, {"intervalHour", 2}, {"stock", {{"1", 60}, {"2", 5}, {"3", 1}}}},
        {{"beginHour", 12}, {"intervalHour", 1}, {"stock", {{"1", 10}}}}}},
      {"cards",
       {{{"type", 1}, {"prizes", {{{"cate", 0}, {"count", 100}, {"weight", 1}}}}},
        {{"type", 2}, {"prizes", {{{"cate", 3}, {"count", 150}, {"weight", 1}}}}},
        {{"type", 3}, {"prizes", {{{"cate", 100}, {"count", 30}, {"weight", 3}}, {{"cate", 100}, {"count", 30}, {"weight", 1}}}}}}}};
  return c;
}

struct Player {
  std::string device, sid;
};

class ScratchEndpointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<TestServer>(kBackend, Config());
    ASSERT_TRUE(server->Ok()) << server->Error();
  }

  // Logs the device in and keeps the session id, which goes into each later call for this player.
  Player Join(const std::string& device) {
    Player p{device, server->Login(device)};
    EXPECT_FALSE(p.sid.empty());
    return p;
  }
  // Sends the common fields plus whatever extra adds. When no reply comes, the failure is recorded
  // and an empty reply is returned, so a test can go on reading fields without a crash.
  ReplyDict Call(const Player& p, const std::string& path,
                 const std::function<void(wsnet::JsonWriter&)>& extra = {}) {
    auto w = TestServer::Common(p.device, p.sid);
    if (extra) extra(w);
    auto reply = server->Post(path, w);
    EXPECT_TRUE(reply.has_value()) << path;
    return reply ? *reply : *ReplyDict::Parse("{}");
  }
  // Finds the round by its status rather than by a fixed id, and gives -1 when none runs. Tests
  // take id + 1 for the second round.
  std::int64_t RunningId(const Player& p) {
    const auto data = Call(p, "/getscratchdata.php");
    for (const auto& v : data.List("scratchList").value_or(std::vector<wsnet::ReplyValue>{})) {
      const auto section = v.AsMap();
      if (section && section->Long("status") == 1) return *section->Long("scratchId");
    }
    return -1;
  }
  ReplyDict Open(const Player& p, std::int64_t scratchId, int type) {
    return Call(p, "/scratchcard.php", [&](auto& w) {
      w.Add("type", type);
      w.Add("scratchId", scratchId);
    });
  }
  // A claim names the round but not the card kind; the server knows which card the player has open
  // there.
  ReplyDict Claim(const Player& p, std::int64_t scratchId, bool isDouble) {
    return Call(p, "/claimscratchprize.php", [&](auto& w) {
      w.Add("isDouble", isDouble);
      w.Add("scratchId", scratchId);
    });
  }
  // Reports one watched video under the source that counts for doubling a card. It also pays
  // points of its own, so tests that compare scores must read the score again afterwards.
  void WatchVideo(const Player& p) {
    auto r = Call(p, "/watchvideo.php", [](auto& w) {
      w.Add("videoSrc", "GUAGUA_KA_DOUBLE");
      w.Add("adpId", "test");
      w.Add("isClick", false);
    });
    ASSERT_EQ(r.String("result"), "success") << r.Dump();
  }
  // Reads the score from the operator's interface, so a claim's reply is checked against what the
  // server has stored. A missing score reads as -1.
  std::int64_t Score(const Player& p) {
    const auto j = server->AdminJson("GET", std::string("/admin/player?appId=") + kAppId + "&deviceId=" + p.device);
    return j.value("score", std::int64_t{-1});
  }

  std::unique_ptr<TestServer> server;
};

TEST_F(ScratchEndpointsTest, DataShowsTheRoundsTheirStockAndThePublishedOdds) {
  const Player a = Join("scratch-data");
  const auto data = Call(a, "/getscratchdata.php");
  ASSERT_EQ(data.String("result"), "success") << data.Dump();
  EXPECT_EQ(data.Bool("scratchEnabled"), true);
  // The daily limit of 6 from Config.
  EXPECT_EQ(data.Long("dailyScratchCount"), 6);
  const auto rounds = data.List("scratchList").value();
  ASSERT_EQ(rounds.size(), 2u);
  // At 08:00 the first round has just begun, so the hour a round begins belongs to it.
  EXPECT_EQ(rounds[0].AsMap()->Long("status"), 1);
  EXPECT_EQ(rounds[1].AsMap()->Long("status"), 0);
  EXPECT_EQ(rounds[1].AsMap()->Long("beginHour"), 12);
  const auto odds = data.List("odds").value();
  ASSERT_EQ(odds.size(), 3u);
  const auto kind3 = odds[2].AsMap()->List("prizes").value();
  ASSERT_EQ(kind3.size(), 2u);
  // Weight over the sum of weights: 3 / (3 + 1) = 0.75 and 1 / 4 = 0.25. Equal prizes are listed
  // separately and not merged.
  EXPECT_DOUBLE_EQ(*kind3[0].AsMap()->Double("probability"), 0.75);
  EXPECT_DOUBLE_EQ(*kind3[1].AsMap()->Double("probability"), 0.25);

  // The same tables are in the server's published odds.
  const auto published = server->Post("/getoddsdata.php", TestServer::Common(a.device, a.sid));
  ASSERT_TRUE(published.has_value());
  bool found = false;
  for (const auto& t : published->List("oddsList").value_or(std::vector<wsnet::ReplyValue>{})) {
    const auto table = t.AsMap();
    // Each card kind has a table of its own, named "scratch" and the kind's number, among the
    // tables of the whole server.
    if (!table || table->String("table") != "scratch3") continue;
    found = true;
    const auto prizes = table->List("prizes").value();
    ASSERT_EQ(prizes.size(), 2u);
    EXPECT_DOUBLE_EQ(*prizes[0].AsMap()->Double("probability"), 0.75);
  }
  // Without this flag the test would pass when the table is missing, because the checks in the
  // loop would not run.
  EXPECT_TRUE(found) << published->Dump();
}

TEST_F(ScratchEndpointsTest, DoublingNeedsACountedVideoAndAClaimPaysOnce) {
  const Player a = Join("scratch-double");
  const std::int64_t id = RunningId(a);
  ASSERT_GT(id, 0);
  auto opened = Open(a, id, 1);
  ASSERT_EQ(opened.String("result"), "success") << opened.Dump();
  EXPECT_EQ(opened.Long("cate"), 0);
  EXPECT_EQ(opened.Long("count"), 100);
  // Opening again before claiming gives the same card and takes no stock.
  auto again = Open(a, id, 1);
  EXPECT_EQ(again.Long("count"), 100);
  // The count of opened cards stays at 1, so asking again does not use up the daily limit either.
  EXPECT_EQ(again.Long("scratchCount"), 1);

  const std::int64_t before = Score(a);
  // No video has been counted yet. The refusal must leave the card open, as the same card is
  // claimed further down.
  auto refused = Claim(a, id, true);
  EXPECT_EQ(refused.String("result"), "error") << refused.Dump();
  EXPECT_EQ(Score(a), before);

  WatchVideo(a);
  const std::int64_t watched = Score(a);  // the video pays its own points
  auto claimed = Claim(a, id, true);
  ASSERT_EQ(claimed.String("result"), "success") << claimed.Dump();
  // Twice the 100 points of the card, on top of the score that already holds the video's points.
  EXPECT_EQ(claimed.Long("score"), watched + 200);
  EXPECT_EQ(Score(a), watched + 200);
  // The card is used up, so a plain claim after the doubled one is refused too.
  EXPECT_EQ(Claim(a, id, false).String("result"), "error");
  EXPECT_EQ(Score(a), watched + 200);
}

TEST_F(ScratchEndpointsTest, ClaimsWithoutAnOpenCardOfTheirOwnInARunningRoundAreRefused) {
  // Player a holds an open card through the whole test, while b has none until the opening further
  // down.
  const Player a = Join("scratch-owner"), b = Join("scratch-other");
  const std::int64_t id = RunningId(a);
  ASSERT_EQ(Open(a, id, 1).String("result"), "success");
  const std::int64_t scoreB = Score(b);
  struct Case {
    const char* what;
    const Player* player;
    std::int64_t scratchId;
  };
  for (const Case& c : {Case{"another player's card", &b, id}, Case{"a round without a card", &a, id + 1},
                        Case{"no such round", &a, 12345}}) {
    EXPECT_EQ(Claim(*c.player, c.scratchId, false).String("result"), "error") << c.what;
  }
  // None of the three refused claims may have moved points; b is the one who tried to take a's
  // card.
  EXPECT_EQ(Score(b), scoreB);
  // Opening is refused outside the running round and for a kind that is sold out.
  EXPECT_EQ(Open(a, id + 1, 1).String("result"), "error");
  // Takes the only card of kind 3 in this round.
  EXPECT_EQ(Open(b, id, 3).String("result"), "success");
  // The card has to be claimed first. With it still open, the next call would return the same card
  // with success and not show that the kind is sold out.
  ASSERT_EQ(Claim(b, id, false).String("result"), "success");
  EXPECT_EQ(Open(b, id, 3).String("result"), "error");

  // Once the round is over the card cannot be claimed, and it pays nothing.
  const std::int64_t scoreA = Score(a);
  // 08:00 plus two hours is exactly 10:00, so the round is already over at its closing hour.
  server->Advance(2 * 3600);
  EXPECT_EQ(Claim(a, id, false).String("result"), "error");
  EXPECT_EQ(Score(a), scoreA);
  EXPECT_EQ(Open(a, id, 1).String("result"), "error");
}

// Half of the claims go to each of two servers, so a lock inside one process would not be enough
// to make the card pay once. What both share is the database.
TEST_F(ScratchEndpointsTest, FiftySimultaneousClaimsOfOneCardPayOnce) {
  const Player a = Join("scratch-race");
  const std::int64_t id = RunningId(a);
  ASSERT_EQ(Open(a, id, 1).String("result"), "success");
  const std::int64_t before = Score(a);
  // A second server process on the same database takes half of the claims.
  TestServer second(server->DatabaseUrl(), Config());
  ASSERT_TRUE(second.Ok()) << second.Error();
  // Both servers must agree on the time, or the second could see another round running.
  second.now = server->now.load();
  std::atomic<int> paid{0}, unanswered{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 50; ++i) {
    // The index is copied because the loop changes it. The rest is held by reference, which works
    // since the threads are joined before those objects go out of scope.
    threads.emplace_back([&, i] {
      auto w = TestServer::Common(a.device, a.sid);
      w.Add("isDouble", false);
      w.Add("scratchId", id);
      auto r = (i % 2 == 0 ? *server : second).Post("/claimscratchprize.php", w);
      if (r && r->String("result") == "success") ++paid;
      // Counts whatever is not a clean refusal with -5, lost replies included. With one payment
      // and 49 refusals the sum is 1, and a dropped or different answer would raise it.
      if (!r || r->Int("status") != -5) ++unanswered;  // every other claim is refused as "no card"
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(paid.load(), 1);
  EXPECT_EQ(unanswered.load(), 1);  // the one that was paid
  // The stored score is the final proof: one payment of 100, whatever the replies said.
  EXPECT_EQ(Score(a), before + 100);
}

TEST_F(ScratchEndpointsTest, ScratchCashIsWithdrawnThroughAPendingPayout) {
  const Player a = Join("scratch-cash");
  const std::int64_t id = RunningId(a);
  ASSERT_EQ(Open(a, id, 2).String("result"), "success");
  // Cash is never doubled, even when asked for.
  auto claimed = Claim(a, id, true);
  ASSERT_EQ(claimed.String("result"), "success") << claimed.Dump();
  // The prize of 150 cents is 1.50 yuan. The wish to double is ignored and not refused, and no
  // video was watched.
  EXPECT_DOUBLE_EQ(*claimed.Double("amount"), 1.5);

  const auto redeem = [&](int type) { return Call(a, "/redeemscratch.php", [type](auto& w) { w.Add("type", type); }); };
  EXPECT_EQ(redeem(1).String("result"), "error");  // not bound yet
  ASSERT_EQ(Call(a, "/bindweixin.php", [](auto& w) { w.Add("unionId", "union-cash"); }).String("result"), "success");
  EXPECT_EQ(redeem(2).String("result"), "error");  // 5 yuan > 1.50
  auto taken = redeem(1);
  ASSERT_EQ(taken.String("result"), "success") << taken.Dump();
  // The asked amount leaves the balance at once, before an operator decides: 1.50 - 1.00 = 0.50.
  EXPECT_DOUBLE_EQ(*taken.Double("amount"), 0.5);
  // 0.50 no longer covers the smallest amount of 1 yuan.
  EXPECT_EQ(redeem(1).String("result"), "error");

  auto records = Call(a, "/getredeemscratchrecord.php").List("recordList").value();
  ASSERT_EQ(records.size(), 1u);
  // The player's record is in yuan, while the operator's list below has the same payout as 100
  // cents.
  EXPECT_EQ(records[0].AsMap()->Long("amount"), 1);
  // Code 1 stands while the payout is pending and turns into 2 once it is rejected.
  EXPECT_EQ(records[0].AsMap()->Long("resultCode"), 1);

  const auto pending = server->AdminJson("GET", "/admin/scratch/payouts?status=pending");
  ASSERT_EQ(pending["payouts"].size(), 1u) << pending.dump();
  EXPECT_EQ(pending["payouts"][0]["cents"], 100);
  const auto payoutId = pending["payouts"][0]["id"].get<std::int64_t>();
  EXPECT_EQ(server->Admin("POST", "/admin/scratch/payouts/reject?id=" + std::to_string(payoutId)).status, 200);
  // A decision is final: approving after the rejection is a conflict, and the cash already given
  // back is not paid out as well.
  EXPECT_EQ(server->Admin("POST", "/admin/scratch/payouts/approve?id=" + std::to_string(payoutId)).status, 409);
  // The rejection puts the yuan back: 0.50 + 1.00 = 1.50.
  EXPECT_DOUBLE_EQ(*Call(a, "/getscratchdata.php").Double("amount"), 1.5);
  records = Call(a, "/getredeemscratchrecord.php").List("recordList").value();
  EXPECT_EQ(records[0].AsMap()->Long("resultCode"), 2);
}

// Operators on two server processes decide one scratch withdrawal at the same
// time, some approving, some rejecting: one decision holds, the cash comes
// back at most once, and the audit table has that one decision.
TEST_F(ScratchEndpointsTest, RacingDecisionsOfOneScratchWithdrawalHoldOnce) {
  const Player a = Join("scratch-decide-race");
  const std::int64_t id = RunningId(a);
  ASSERT_EQ(Open(a, id, 2).String("result"), "success");
  ASSERT_EQ(Claim(a, id, false).String("result"), "success");
  // This configuration wants a bound account before it accepts a withdrawal.
  ASSERT_EQ(Call(a, "/bindweixin.php", [](auto& w) { w.Add("unionId", "union-race"); }).String("result"), "success");
  ASSERT_EQ(Call(a, "/redeemscratch.php", [](auto& w) { w.Add("type", 1); }).String("result"), "success");
  const auto pending = server->AdminJson("GET", "/admin/scratch/payouts?status=pending");
  ASSERT_EQ(pending["payouts"].size(), 1u) << pending.dump();
  const std::string payout = std::to_string(pending["payouts"][0]["id"].get<std::int64_t>());

  TestServer second(server->DatabaseUrl(), Config());
  ASSERT_TRUE(second.Ok()) << second.Error();
  second.now = server->now.load();
  std::atomic<int> decided{0}, refused{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 20; ++i) {
    threads.emplace_back([&, i] {
      // The decision follows i modulo 4 and the server i modulo 2, so both servers get approvals
      // and rejections, five of each. The operator name differs by request.
      const std::string path = std::string("/admin/scratch/payouts/") + (i % 4 < 2 ? "reject" : "approve") +
                               "?id=" + payout + "&reason=race&by=op" + std::to_string(i);
      const int status = (i % 2 == 0 ? *server : second).Admin("POST", path).status;
      // Only these two answers are counted. An error or any other status would leave the sums
      // short of 1 and 19.
      if (status == 200) ++decided;
      if (status == 409) ++refused;
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(decided.load(), 1);
  EXPECT_EQ(refused.load(), 19);

  const auto all = server->AdminJson("GET", "/admin/scratch/payouts?status=all");
  ASSERT_EQ(all["payouts"].size(), 1u);
  // Either decision may win the race, so the checks below follow the one that was stored.
  const std::string status = all["payouts"][0]["status"];
  // True when the name begins with "op", which means that one of the racing requests is on record
  // as the decider.
  EXPECT_EQ(all["payouts"][0]["decidedBy"].get<std::string>().rfind("op", 0), 0u) << all.dump();
  // 1.50 won, 1.00 asked: 0.50 left when paid, 1.50 again when refused.
  EXPECT_DOUBLE_EQ(*Call(a, "/getscratchdata.php").Double("amount"), status == "approved" ? 0.5 : 1.5) << status;
  int audited = 0;
  const auto actions = server->AdminJson("GET", "/admin/actions");
  // Counts the scratch decisions logged for this payout. The losing requests must leave no entry,
  // though they reached the server.
  for (const auto& action : actions["actions"])
    if (action["target"] == all["payouts"][0]["id"] && action["action"].get<std::string>().rfind("scratch-", 0) == 0)
      ++audited;
  EXPECT_EQ(audited, 1) << actions.dump();
}

TEST_F(ScratchEndpointsTest, FirecrackerRankingsOfTodayAndYesterday) {
  Player a = Join("scratch-rank-a");
  const Player b = Join("scratch-rank-b");
  const std::int64_t id = RunningId(a);
  ASSERT_EQ(Open(a, id, 3).String("result"), "success");
  // The video comes after the opening and before the claim, and makes the 30 firecrackers count as
  // 60.
  WatchVideo(a);
  ASSERT_EQ(Claim(a, id, true).String("result"), "success");
  // Type 3 asks for today's ranking and type 2 for yesterday's, with places 0 to 49 requested.
  const auto ranking = [&](const Player& p, int type) {
    return Call(p, "/getrankinglist.php", [type](auto& w) {
      w.Add("rankingType", type);
      w.Add("start", 0);
      w.Add("stop", 49);
      w.Add("reverse", true);
    });
  };
  auto today = ranking(b, 3);
  ASSERT_EQ(today.String("result"), "success") << today.Dump();
  ASSERT_TRUE(today.List("rankingList").has_value()) << today.Dump();
  EXPECT_EQ(today.Long("rankingType"), 3);
  auto list = today.List("rankingList").value();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].AsMap()->Long("score"), 60);
  EXPECT_EQ(list[0].AsMap()->Long("ranking"), 1);
  // Player b has no firecrackers and gets place 0, which means not ranked; places begin at 1.
  EXPECT_EQ(today.Long("myRanking"), 0);
  EXPECT_EQ(ranking(a, 3).Long("myRanking"), 1);
  const auto none = ranking(a, 2);
  // An empty ranking still comes as a list, not as a missing field.
  ASSERT_TRUE(none.List("rankingList").has_value()) << none.Dump();
  EXPECT_EQ(none.List("rankingList")->size(), 0u);

  // One full day later the same entry has to leave today's ranking and appear in yesterday's.
  server->Advance(86400);
  a = Join("scratch-rank-a");  // the session has expired
  EXPECT_EQ(ranking(a, 3).List("rankingList").value().size(), 0u);
  auto yesterday = ranking(a, 2);
  ASSERT_TRUE(yesterday.List("rankingList").has_value()) << yesterday.Dump();
  EXPECT_EQ(yesterday.List("rankingList")->size(), 1u);
  // The score moves over unchanged, and it is found for the same device under its new session.
  EXPECT_EQ(yesterday.Long("myScore"), 60);
}

}  // namespace
}  // namespace wstest
