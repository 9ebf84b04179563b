// Protocol tests: real enciphered requests to a real server, replies checked
// key by key. Compiled twice: on SQLite (unit) and on PostgreSQL (pg).
#include <gtest/gtest.h>

#include "net/envelope/RequestEnvelope.h"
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

class EconomyProtocolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own server, so scores and message ids start afresh and can be checked as
    // exact numbers.
    server = std::make_unique<TestServer>(kBackend);
    ASSERT_TRUE(server->Ok()) << BackendName(kBackend) << ": " << server->Error();
  }

  ReplyDict Post(const std::string& path, const JsonWriter& w) {
    auto reply = server->Post(path, w);
    EXPECT_TRUE(reply.has_value()) << path << " did not answer a JSON object";
    // A missing reply counts as a failure here. The empty dictionary lets the caller's comparisons
    // go on and fail by themselves.
    return reply.value_or(ReplyDict());
  }
  // `extra` and `count` are claims of the client that should not change the payment. One test
  // sends large values to prove it.
  ReplyDict Event(const std::string& device, const std::string& sid, int type, int id, int extra = 0,
                  int count = 1) {
    auto w = TestServer::Common(device, sid);
    w.Add("targetType", type).Add("targetId", id).Add("targetExtra", extra).Add("finishCount", count);
    return Post("/event.php", w);
  }
  // The WeChat form sends a union id with way 1. The mail form leaves the union id empty and puts
  // the address in `openId` with way 4.
  ReplyDict Redeem(const std::string& device, const std::string& sid, int type, const std::string& unionId,
                   const std::string& openId, int way) {
    auto w = TestServer::Common(device, sid);
    w.Add("type", type).Add("unionId", unionId).Add("openId", openId).Add("way", way);
    return Post("/redeem.php", w);
  }
  nlohmann::json Player(const std::string& device) {
    return server->AdminJson("GET", std::string("/admin/player?appId=") + kAppId + "&deviceId=" + device);
  }
  // The audit lists players whose balance differs from the sum of their ledger. Tests call this
  // last, after all their changes to the points.
  void ExpectLedgerMatches() {
    auto audit = server->AdminJson("GET", "/admin/audit");
    ASSERT_EQ(audit["httpStatus"], 200);
    EXPECT_TRUE(audit["mismatches"].empty()) << audit.dump();
  }

  std::unique_ptr<TestServer> server;
};

TEST_F(EconomyProtocolTest, StartUpChainAnswersEveryKeyTheClientReads) {
  // The server list and the ban query come before the login, so these requests carry no sid.
  JsonWriter list;
  list.Add("appId", kAppId)
      .Add("deviceId", "dev-1")
      .Add("serviceId", "scorecenter")
      .Add("channelId", "c")
      .Add("version", "1.0");
  auto servers = Post("/usercenter/getserverlist.php", list);
  EXPECT_EQ(servers.String("result"), "success");
  auto entries = servers.List("serverList");
  ASSERT_TRUE(entries && entries->size() == 1);
  auto first = (*entries)[0].AsMap();
  EXPECT_EQ(first->Int("status"), 1);
  // The prefix must contain the port this test server really listens on, since the client builds
  // its later addresses from it.
  EXPECT_EQ(first->String("urlPrefix"), "http://127.0.0.1:" + std::to_string(server->Port()) + "/");
  EXPECT_EQ(servers.Bool("isWhite"), false);

  JsonWriter ban;
  ban.Add("appId", kAppId).Add("version", "1.0");
  EXPECT_EQ(Post("/queryredeemban.php", ban).Bool("isBan"), false);

  ReplyDict login;
  const std::string sid = server->Login("dev-1", &login);
  EXPECT_EQ(sid.size(), 32u);
  EXPECT_GT(login.Long("playerId").value_or(0), 0);
  EXPECT_EQ(login.Long("score"), 1000);  // initScore, through the ledger
  // The first-login points are the first ledger entry, so they take message id 1 and the next paid
  // change gets 2.
  EXPECT_EQ(login.Long("msgId"), 1);
  EXPECT_EQ(login.Long("redeemCount"), 0);
  EXPECT_EQ(login.Long("initScore"), 1000);
  EXPECT_EQ(login.Bool("firstLogin"), true);
  EXPECT_EQ(login.String("serverTime"), "2026-12-23 08:00:00");
  for (const char* key : {"unionId", "nickname", "headImgUrl"}) EXPECT_TRUE(login.Has(key)) << key;
  EXPECT_EQ(login.Bool("promptUpdate"), true);  // 1.0 is older than the configured 1.2
  auto tiers = login.List("redpacketList");
  ASSERT_TRUE(tiers && tiers->size() == 2);
  EXPECT_EQ((*tiers)[0].AsMap()->Int("type"), 1);
  EXPECT_EQ((*tiers)[0].AsMap()->Long("score"), 1500);
  EXPECT_EQ((*tiers)[1].AsMap()->Double("amount"), 20.0);

  auto hb = Post("/heartbeat.php", TestServer::Common("dev-1", sid));
  EXPECT_EQ(hb.String("result"), "success");
  for (const char* key :
       {"requestClaimCommissionPrize", "requestGetNoticeList", "requestUpdateEvent", "requestRebornScore"})
    EXPECT_TRUE(hb.Bool(key).has_value()) << key;

  // A second login is not a first login, keeps the points and replaces the session.
  ReplyDict again;
  const std::string sid2 = server->Login("dev-1", &again);
  // The new login ends the old session: the heartbeat below gets -4 with the first sid and
  // succeeds with the second.
  EXPECT_NE(sid2, sid);
  EXPECT_EQ(again.Bool("firstLogin"), false);
  EXPECT_EQ(again.Long("score"), 1000);
  EXPECT_EQ(Post("/heartbeat.php", TestServer::Common("dev-1", sid)).Int("status"), -4);
  EXPECT_EQ(Post("/heartbeat.php", TestServer::Common("dev-1", sid2)).String("result"), "success");
}

TEST_F(EconomyProtocolTest, SessionRoutesAnswerMinusFourForUnknownMissingAndExpiredSids) {
  const std::string sid = server->Login("dev-s");
  ASSERT_FALSE(sid.empty());
  const char* routes[] = {"/heartbeat.php",
                          "/getnoticelist.php",
                          "/getlimitedcond.php",
                          "/updateevent.php",
                          "/getredeemrecord.php",
                          "/getchangescorerecord.php",
                          "/getredeembonusrecord.php",
                          "/rebornscore.php",
                          "/getvideobuffdata.php",
                          "/event.php",
                          "/redeem.php",
                          "/watchvideo.php",
                          "/bindweixin.php"};
  // The requests carry no fields beyond the common ones. /event.php still answers -4 here, while
  // the same route with a valid sid and missing fields answers -2, so the session is checked
  // before the fields.
  for (const char* route : routes) {
    SCOPED_TRACE(route);
    // This sid has the right length and form but was not issued, so the refusal comes from the
    // lookup and not from the format.
    EXPECT_EQ(Post(route, TestServer::Common("dev-s", "0123456789ABCDEF0123456789ABCDEF")).Int("status"), -4);
    JsonWriter noSid;
    noSid.Add("appId", kAppId).Add("deviceId", "dev-s").AddNull("sid");
    EXPECT_EQ(Post(route, noSid).Int("status"), -4);
  }
  // The redeem reply carries a retCode the client does not show, so it logs in again.
  EXPECT_EQ(Post("/redeem.php", TestServer::Common("dev-s", "bad")).Int("retCode"), -9);

  // One second more than an hour, without a successful request on this session in between.
  server->Advance(3601);
  EXPECT_EQ(Post("/heartbeat.php", TestServer::Common("dev-s", sid)).Int("status"), -4);
}

TEST_F(EconomyProtocolTest, MalformedRequestsGetErrorRepliesAndChangeNothing) {
  const std::string sid = server->Login("dev-m");
  // A correctly enciphered text with a live sid. The damaged cases are derived from it, so each
  // fails for its own defect and not for a bad session.
  const auto valid =
      wsnet::RequestEnvelope::Encode(R"({"appId":"a","deviceId":"d","sid":")" + sid + R"("})", kTestPass);
  ASSERT_TRUE(valid);
  std::string lower = *valid;
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  struct Case {
    const char* name;
    std::string data;
    // -1 stands for data that does not decode to a JSON object, and -2 for an object with a
    // missing or mistyped field.
    int status;
  };
  const Case cases[] = {
      {"empty", "", -1},
      {"not hex", "XYZ123", -1},
      {"odd length", valid->substr(1), -1},
      {"lowercase hex", lower, -1},
      {"punctuation between digits and letters", std::string(valid->size(), ':'), -1},
      {"cipher of a JSON array", *wsnet::RequestEnvelope::Encode("[1,2]", kTestPass), -1},
      {"cipher of plain text", *wsnet::RequestEnvelope::Encode("hello", kTestPass), -1},
      {"wrong pass phrase", *wsnet::RequestEnvelope::Encode(R"({"appId":"a"})", "another-phrase"), -1},
      {"required field missing",
       *wsnet::RequestEnvelope::Encode(
           R"({"appId":"a","deviceId":"dev-m","sid":")" + sid + R"(","targetId":1003})", kTestPass),
       -2},
      {"field of the wrong type",
       *wsnet::RequestEnvelope::Encode(
           R"({"appId":"a","deviceId":"dev-m","sid":")" + sid +
               R"(","targetType":"many","targetId":1003,"targetExtra":0,"finishCount":1})",
           kTestPass),
       -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto reply = server->PostData("/event.php", c.data);
    // Errors of the protocol travel in the body under HTTP 200. The HTTP status itself changes
    // only for the oversized body and the unknown path below.
    EXPECT_EQ(reply.status, 200);
    auto dict = ReplyDict::Parse(reply.body);
    ASSERT_TRUE(dict);
    EXPECT_EQ(dict->String("result"), "error");
    EXPECT_EQ(dict->Int("status"), c.status);
  }
  EXPECT_EQ(server->PostData("/event.php", std::string(8192, 'A')).status, 413);
  EXPECT_EQ(server->PostData("/nosuchthing.php", *valid).status, 404);
  // Message id 1 is the first-login entry, so a higher value would mean that one of the bad
  // requests had changed the ledger.
  EXPECT_EQ(Player("dev-m")["msgId"], 1);  // only the first-login points
}

TEST_F(EconomyProtocolTest, EventsPayTheServersAmountUpToTheDailyLimit) {
  const std::string sid = server->Login("dev-e");
  // The client's extra and count never change the amount.
  auto first = Event("dev-e", sid, 100, 1003, 999999, 50);
  EXPECT_EQ(first.String("result"), "success");
  // 1000 first-login points plus the configured 100, although the request claimed a count of 50.
  EXPECT_EQ(first.Long("score"), 1100);
  EXPECT_EQ(first.Long("msgId"), 2);
  EXPECT_EQ(first.List("changeScoreList")->at(0).AsLong(), 100);
  EXPECT_EQ(Event("dev-e", sid, 100, 1003).Long("score"), 1200);
  EXPECT_EQ(Event("dev-e", sid, 100, 1003).Long("score"), 1300);
  // Over the daily limit: success, nothing paid, msgId unchanged.
  auto over = Event("dev-e", sid, 100, 1003);
  EXPECT_EQ(over.Long("score"), 1300);
  // The login took id 1 and the three paid events took 2, 3 and 4. An unpaid event writes no
  // ledger entry and so uses no id.
  EXPECT_EQ(over.Long("msgId"), 4);
  EXPECT_EQ(over.List("changeScoreList")->at(0).AsLong(), 0);
  // An event the economy does not pay for.
  EXPECT_EQ(Event("dev-e", sid, 100, 4242).Long("score"), 1300);
  // The allowance opens again at the server's midnight (UTC+8), not before.
  server->Advance(16 * 3600 - 1);  // 23:59:59
  // The clock has moved almost 16 hours, far beyond the life of the first session, so a new login
  // is needed. It adds no points, because it is not a first login.
  const std::string late = server->Login("dev-e");
  EXPECT_EQ(Event("dev-e", late, 100, 1003).Long("score"), 1300);
  server->Advance(1);
  // One second later it is midnight and the event pays again. The total is 1000 plus four payments
  // of 100.
  EXPECT_EQ(Event("dev-e", late, 100, 1003).Long("score"), 1400);
  auto p = Player("dev-e");
  EXPECT_EQ(p["score"], 1400);
  EXPECT_EQ(p["ledgerSum"], 1400);
  ExpectLedgerMatches();
}

TEST_F(EconomyProtocolTest, TasksProgressUnlockAndPayTheirPrizeOncePerDay) {
  const std::string sid = server->Login("dev-t");
  auto list = Post("/updateevent.php", TestServer::Common("dev-t", sid));
  EXPECT_EQ(list.Long("score"), 1000);
  EXPECT_TRUE(list.List("changeScoreList").has_value());
  auto tasks = list.List("taskList");
  // The task status is 0 for open, 1 for completed and 2 for locked behind another task.
  ASSERT_TRUE(tasks && tasks->size() == 2);
  EXPECT_EQ(tasks->at(0).AsMap()->Int("status"), 0);
  EXPECT_EQ(tasks->at(1).AsMap()->Int("status"), 2);  // locked behind 52001

  // The spin task does not count while it is locked.
  EXPECT_EQ(Event("dev-t", sid, 100, 1001).Long("score"), 1050);
  auto login = Event("dev-t", sid, 100, 1000);
  // The 500 are the prize of task 52001, which this one event completes: 1050 becomes 1550. The
  // same reply already shows the second task unlocked.
  EXPECT_EQ(login.Long("score"), 1550);
  EXPECT_EQ(login.List("changeScoreList")->at(0).AsLong(), 500);
  auto after = login.List("taskList");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->at(0).AsMap()->Int("status"), 1);
  EXPECT_EQ(after->at(1).AsMap()->Int("status"), 0);

  EXPECT_EQ(Event("dev-t", sid, 100, 1001).Long("score"), 1600);
  auto done = Event("dev-t", sid, 100, 1001);
  EXPECT_EQ(done.Long("score"), 2350);  // 50 for the spin, 700 for the task
  auto gains = done.List("changeScoreList");
  ASSERT_TRUE(gains && gains->size() == 2);
  EXPECT_EQ(gains->at(1).AsLong(), 700);
  auto target = done.List("taskList")->at(1).AsMap()->List("target")->at(0).AsMap();
  // Three spins were sent, but the first came while the task was locked, so the count is 2.
  EXPECT_EQ(target->Int("targetFinishCount"), 2);
  EXPECT_EQ(target->Int("leftFinishCount"), 0);
  // Completed tasks pay nothing more the same day.
  EXPECT_EQ(Event("dev-t", sid, 100, 1000).Long("score"), 2350);

  auto records = Post("/getchangescorerecord.php", TestServer::Common("dev-t", sid)).List("recordList");
  ASSERT_TRUE(records);
  // Records come newest first. The task prize follows the 50 points of the spin that completed the
  // task, so it is at the front, with the task's id in extraID.
  auto newest = records->at(0).AsMap();
  EXPECT_EQ(newest->Int("csType"), 201);
  EXPECT_EQ(newest->Int("extraID"), 52002);
  EXPECT_EQ(newest->Long("score"), 700);
  ExpectLedgerMatches();
}

TEST_F(EconomyProtocolTest, RedeemTakesTheTierOnceAndAdminDecidesTheWithdrawal) {
  const std::string sid = server->Login("dev-r");
  Event("dev-r", sid, 100, 1000);  // +500 from the login task: 1500 points

  // Four refusals for four reasons: a tier that does not exist, too few points, a malformed
  // address and an unbound WeChat account. None of them may cost points, as the redemption further
  // down needs the full 1500.
  EXPECT_EQ(Redeem("dev-r", sid, 9, "", "me@example.com", 4).Int("retCode"), -1);
  EXPECT_EQ(Redeem("dev-r", sid, 2, "", "me@example.com", 4).Int("retCode"), -2);
  EXPECT_EQ(Redeem("dev-r", sid, 1, "", "not-an-address", 3).Int("retCode"), -4);
  EXPECT_EQ(Redeem("dev-r", sid, 1, "union-x", "open-x", 1).Int("retCode"), -3);  // WeChat not bound

  auto bind = TestServer::Common("dev-r", sid);
  bind.Add("unionId", "union-x")
      .Add("nickname", "\xe5\xb0\x8f\xe6\x98\x8e")
      .Add("headImgUrl", "h.png")
      .Add("openId", "open-x");
  EXPECT_EQ(Post("/bindweixin.php", bind).String("result"), "success");
  JsonWriter auth;
  auth.Add("appId", kAppId).Add("unionId", "union-x");
  EXPECT_EQ(Post("/queryauthentication.php", auth).Bool("isAuth"), true);

  auto ok = Redeem("dev-r", sid, 1, "union-x", "open-x", 1);
  EXPECT_EQ(ok.String("result"), "success");
  EXPECT_EQ(ok.Int("retCode"), 0);
  EXPECT_EQ(ok.Long("score"), 0);
  EXPECT_EQ(ok.Long("redeemCount"), 1);
  auto tiers = ok.List("redpacketList");
  ASSERT_TRUE(tiers && tiers->size() == 1);  // tier 1 may be redeemed once
  EXPECT_EQ(tiers->at(0).AsMap()->Int("type"), 2);
  // The player has 0 points now, yet the answer is -4 and not the -2 for too few points, so the
  // tier's limit is checked before the balance.
  EXPECT_EQ(Redeem("dev-r", sid, 1, "union-x", "open-x", 1).Int("retCode"), -4);

  auto records = Post("/getredeemrecord.php", TestServer::Common("dev-r", sid)).List("recordList");
  ASSERT_TRUE(records && records->size() == 1);
  EXPECT_EQ(records->at(0).AsMap()->Double("amount"), 10.0);
  EXPECT_EQ(records->at(0).AsMap()->String("resultCode"), "PENDING");

  auto pending = server->AdminJson("GET", "/admin/withdrawals?status=pending");
  ASSERT_EQ(pending["withdrawals"].size(), 1u);
  // The id is taken from the admin list because the redeem reply is not used to learn it.
  const auto id = pending["withdrawals"][0]["id"].get<long long>();
  EXPECT_EQ(pending["withdrawals"][0]["points"], 1500);

  // Rejecting gives the points back through the ledger, once.
  auto reject = server->AdminJson("POST", "/admin/withdrawals/reject?id=" + std::to_string(id));
  EXPECT_EQ(reject["httpStatus"], 200);
  // A withdrawal is decided once. Rejecting it again or approving it afterwards is a conflict,
  // which keeps the 1500 points from being given back twice.
  EXPECT_EQ(server->AdminJson("POST", "/admin/withdrawals/reject?id=" + std::to_string(id))["httpStatus"],
            409);
  EXPECT_EQ(server->AdminJson("POST", "/admin/withdrawals/approve?id=" + std::to_string(id))["httpStatus"],
            409);
  auto p = Player("dev-r");
  EXPECT_EQ(p["score"], 1500);
  // The ledger is listed newest first, so the refund stands before the redemption it reverses.
  EXPECT_EQ(p["ledger"][0]["kind"], "refund");
  EXPECT_EQ(p["ledger"][0]["amount"], 1500);
  EXPECT_EQ(Post("/getredeemrecord.php", TestServer::Common("dev-r", sid))
                .List("recordList")
                ->at(0)
                .AsMap()
                ->String("resultCode"),
            "FAIL");

  // The mail form: the same endpoint with an address and an empty union id.
  auto mail = Redeem("dev-r", sid, 1, "", "me@example.com", 4);
  // Tier 1 can be redeemed again although its limit is one, so a rejected withdrawal does not
  // count against the limit.
  EXPECT_EQ(mail.String("result"), "success");
  // The first row must be the new withdrawal. Approving the rejected one would answer 409, as
  // shown above.
  const auto id2 = server->AdminJson("GET", "/admin/withdrawals")["withdrawals"][0]["id"].get<long long>();
  EXPECT_EQ(server->AdminJson("POST", "/admin/withdrawals/approve?id=" + std::to_string(id2))["status"],
            "approved");
  // Approval leaves the balance alone, because the points were already taken when the player
  // redeemed.
  EXPECT_EQ(Player("dev-r")["score"], 0);
  auto score =
      Post("/getchangescorerecord.php", TestServer::Common("dev-r", sid)).List("recordList")->at(0).AsMap();
  // The newest record is the second redemption. Its score is given as a positive 1500 even though
  // the points were taken away.
  EXPECT_EQ(score->Int("csType"), 101);
  EXPECT_EQ(score->Long("score"), 1500);
  ExpectLedgerMatches();
}

TEST_F(EconomyProtocolTest, AdminNeedsTheBearerToken) {
  struct Case {
    const char* name;
    std::string token;
  };
  const Case cases[] = {{"none", ""}, {"wrong", "test-admin-token-0123456780"}, {"prefix", "test-admin"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(server->Admin("GET", "/admin/audit", "", c.token).status, 401);
    EXPECT_EQ(server->Admin("POST", "/admin/maintenance?on=1", "", c.token).status, 401);
  }
  JsonWriter list;
  list.Add("appId", kAppId)
      .Add("deviceId", "d")
      .Add("serviceId", "scorecenter")
      .Add("channelId", "c")
      .Add("version", "1.0");
  // Status 1 shows that the maintenance requests refused above had no effect. With maintenance on,
  // the list answers 2.
  EXPECT_EQ(Post("/usercenter/getserverlist.php", list).List("serverList")->at(0).AsMap()->Int("status"), 1);
}

TEST_F(EconomyProtocolTest, SwitchesChangeServerListBanAndNotices) {
  const std::string sid = server->Login("dev-w");
  // Both devices log in before maintenance starts, so the event replies below depend on the switch
  // and on the device, not on a failed login.
  const std::string white = server->Login("white-device");
  ASSERT_EQ(server->AdminJson("POST", "/admin/maintenance?on=1")["httpStatus"], 200);
  ASSERT_EQ(server->AdminJson("POST", "/admin/ban?on=1")["httpStatus"], 200);
  ASSERT_EQ(server->AdminJson("POST", "/admin/notices", R"(["maintenance tonight"])")["httpStatus"], 200);

  JsonWriter list;
  list.Add("appId", kAppId)
      .Add("deviceId", "dev-w")
      .Add("serviceId", "scorecenter")
      .Add("channelId", "c")
      .Add("version", "1.0");
  auto servers = Post("/usercenter/getserverlist.php", list);
  EXPECT_EQ(servers.List("serverList")->at(0).AsMap()->Int("status"), 2);
  EXPECT_EQ(servers.Bool("isWhite"), false);
  JsonWriter whiteList;
  whiteList.Add("appId", kAppId)
      .Add("deviceId", "white-device")
      .Add("serviceId", "scorecenter")
      .Add("channelId", "c")
      .Add("version", "1.0");
  EXPECT_EQ(Post("/usercenter/getserverlist.php", whiteList).Bool("isWhite"), true);

  // Maintenance stops the event of an ordinary player with -6 but lets the whitelisted device
  // through.
  EXPECT_EQ(Event("dev-w", sid, 100, 1003).Int("status"), -6);
  EXPECT_EQ(Event("white-device", white, 100, 1003).String("result"), "success");
  JsonWriter ban;
  ban.Add("appId", kAppId).Add("version", "1.0");
  EXPECT_EQ(Post("/queryredeemban.php", ban).Bool("isBan"), true);
  // An ordinary player can still fetch the notices during maintenance, when they are most needed.
  auto notices = Post("/getnoticelist.php", TestServer::Common("dev-w", sid));
  ASSERT_EQ(notices.List("noticeList")->size(), 1u);
  EXPECT_EQ(notices.List("noticeList")->at(0).AsMap()->String("content"), "maintenance tonight");
  EXPECT_TRUE(notices.Double("marqueeSpeed").has_value());
  EXPECT_TRUE(notices.Int("marqueeInterval").has_value());
  EXPECT_EQ(Post("/heartbeat.php", TestServer::Common("white-device", white)).Bool("requestGetNoticeList"),
            true);

  ASSERT_EQ(server->AdminJson("POST", "/admin/maintenance?on=0")["httpStatus"], 200);
  // The sid from before maintenance still works, so switching it on and off does not end sessions.
  EXPECT_EQ(Event("dev-w", sid, 100, 1003).String("result"), "success");
  server->Advance(400);  // the notice change is old news for the heartbeat
  EXPECT_EQ(Post("/heartbeat.php", TestServer::Common("dev-w", sid)).Bool("requestGetNoticeList"), false);
}

TEST_F(EconomyProtocolTest, VideosAreCountedWithinTheAllowanceAndInterval) {
  const std::string sid = server->Login("dev-v");
  // Sends the same video report each time, so the replies differ only by the clock and by the
  // videos already counted.
  const auto watch = [&] {
    auto w = TestServer::Common("dev-v", sid);
    w.Add("videoSrc", "level").Add("isClick", false).Add("adpId", "BUAds");
    return Post("/watchvideo.php", w);
  };
  auto first = watch();
  // The action is 1 for a counted video, 2 when the day's allowance is used up and 3 when the last
  // video was too recent.
  EXPECT_EQ(first.Int("action"), 1);  // counted, with the video buff
  EXPECT_EQ(first.Long("score"), 1040);
  auto soon = watch();
  EXPECT_EQ(soon.Int("action"), 3);
  EXPECT_EQ(soon.String("tip"), "wait a little");
  EXPECT_FALSE(soon.Has("score"));
  // Exactly the configured interval of 30 seconds, which is already enough for the next video to
  // count.
  server->Advance(30);
  EXPECT_EQ(watch().Long("score"), 1080);
  // The interval has passed again, so the refusal that follows comes from the allowance of two
  // videos and not from the waiting time.
  server->Advance(30);
  auto over = watch();
  EXPECT_EQ(over.Int("action"), 2);
  EXPECT_EQ(over.String("tip"), "no more videos today");
  EXPECT_EQ(Player("dev-v")["score"], 1080);

  auto buff = Post("/getvideobuffdata.php", TestServer::Common("dev-v", sid));
  EXPECT_EQ(buff.Int("buffStatus"), 1);
  EXPECT_EQ(buff.Long("endTime").value_or(0) - buff.Long("beginTime").value_or(0), 600);
  // At most 60 seconds of test time lie between the first video and this jump, and each buff lasts
  // 600, so it is over whichever of the two videos set its start.
  server->Advance(600);
  EXPECT_EQ(Post("/getvideobuffdata.php", TestServer::Common("dev-v", sid)).Int("buffStatus"), 0);
}

TEST_F(EconomyProtocolTest, ConfigurationRepliesAndRebirth) {
  const std::string sid = server->Login("dev-c");
  JsonWriter version;
  version.Add("appId", kAppId).Add("version", "1.10");
  auto update = Post("/queryversionupdate.php", version);
  // The parts of a version are compared as numbers. As plain text, "1.10" would sort before "1.2"
  // and the client would be told to update.
  EXPECT_EQ(update.Bool("isUpdate"), false);  // 1.10 is newer than 1.2
  EXPECT_EQ(update.String("downloadUrl"), "http://example.invalid/app");
  EXPECT_EQ(update.String("content"), "new words");

  auto cond = TestServer::Common("dev-c", sid);
  cond.Add("channel", "organic").Add("campaign", "");
  auto limits = Post("/getlimitedcond.php", cond);
  EXPECT_EQ(limits.Bool("watchBan"), false);
  EXPECT_EQ(limits.Int("watchCountLimit"), 2);
  EXPECT_EQ(limits.Int("watchIntervalLimit"), 30);
  EXPECT_EQ(limits.Int("oneYuanScoreLimit"), 65000);
  for (const char* key : {"adpWatchCountLimit", "adpWatchIntervalLimit", "adpList", "adpList2", "adpList3"})
    EXPECT_TRUE(limits.List(key).has_value()) << key;
  EXPECT_EQ(Post("/getredeembonusrecord.php", TestServer::Common("dev-c", sid)).List("recordList")->size(),
            0u);

  // Rebirth: refused until 5000 points were earned, then paid once.
  EXPECT_EQ(Post("/rebornscore.php", TestServer::Common("dev-c", sid)).String("result"), "error");
  // The 1000 first-login points count too, so this reaches exactly 5000, which is enough. The spin
  // task pays nothing in between, because the login task that unlocks it was not done.
  for (int i = 0; i < 80; ++i) Event("dev-c", sid, 100, 1001);  // 80 x 50 = 4000 more
  EXPECT_EQ(Post("/heartbeat.php", TestServer::Common("dev-c", sid)).Bool("requestRebornScore"), true);
  auto reborn = Post("/rebornscore.php", TestServer::Common("dev-c", sid));
  EXPECT_EQ(reborn.String("result"), "success");
  EXPECT_EQ(reborn.List("changeScoreList")->at(0).AsLong(), 250);
  // The balance is now 5250 and still above the threshold, so this refusal shows that rebirth is
  // paid a single time. The heartbeat stops asking for it as well.
  EXPECT_EQ(Post("/rebornscore.php", TestServer::Common("dev-c", sid)).String("result"), "error");
  EXPECT_EQ(Post("/heartbeat.php", TestServer::Common("dev-c", sid)).Bool("requestRebornScore"), false);

  // The time is a plain GET without an enciphered body or a session, and it must follow the test
  // clock and not the real one.
  auto time = server->Get("/gettime.php");
  EXPECT_EQ(time.status, 200);
  auto t = ReplyDict::Parse(time.body);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Long("time"), server->now.load());
  EXPECT_EQ(t->String("serverTime").value_or("").substr(0, 10), "2026-12-23");
  ExpectLedgerMatches();
}

}  // namespace
}  // namespace wstest
