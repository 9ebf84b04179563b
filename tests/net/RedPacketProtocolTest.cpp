// The server client in-process against a scripted server on loopback: every
// request is decoded by the server (hex -> RC4 -> JSON) and checked.
#include <gtest/gtest.h>

#include <memory>

#include "net/DataManager.h"
#include "net/NetTimedCalls.h"
#include "net/RedPacketData.h"
#include "storage/LocalSaveMgr.h"
#include "storage/UserDefault.h"
#include "tests/net/support/FakeClient.h"
#include "tests/net/support/LoopbackTransport.h"
#include "tests/net/support/Recorders.h"
#include "tests/net/support/ScriptedServer.h"

namespace wsnet {
namespace {

using namespace test;

constexpr const char* kList = "/usercenter/getserverlist.php";
constexpr const char* kBan = "/eco/queryredeemban.php";
constexpr const char* kLogin = "/eco/login.php";
constexpr const char* kEvent = "/eco/event.php";
constexpr const char* kHeartbeat = "/eco/heartbeat.php";
// The double slash is what the client produces: the server list's prefix ends in "/eco/" and the
// template "{0}/queryversionupdate.php" adds another slash. The request paths are compared as
// exact strings, so it must stay.
constexpr const char* kVersion = "/eco//queryversionupdate.php";
constexpr const char* kTasks = "/eco/updateevent.php";

// Holds only the two leading fields, without braces. Each test adds "{" and the rest of the body.
// Bodies are compared as text, so the order of the fields matters as well as their values.
const std::string kCommon = R"("appId":"com.test.ws","deviceId":"dev-1")";

// One client and its scripted server. The transport is declared first so
// that the server (which releases held replies) goes before it.
struct Session {
  LoopbackTransport transport;
  ScriptedServer server{kPass};
  NetTimedCalls timed;
  RecordingViews views;
  RecordingAttribution attribution;
  RecordingCash cash;
  // Given the addresses of the members above by Start(); null until then, so a test has to script
  // its replies and call Start() before it uses the client.
  std::unique_ptr<RedPacketData> client;

  // Clears what outlives a single test in the process: the stored defaults, the DataManager and
  // the static isDataBack flag, which a refused login sets to true and the next test would
  // otherwise inherit.
  Session() {
    UserDefault::UseMemoryStore();
    DataManager::Reset();
    LocalSaveMgr::isDataBack = false;
  }
  // The client goes first because it was handed pointers to the transport, the timers and the
  // recorders, which have to exist for as long as it does.
  ~Session() { client.reset(); }

  // Builds a list with one server whose prefix points back at the loopback server, so the later
  // requests arrive there too. Status 0 lets the start-up go on and 2 means maintenance. isWhite
  // is sent as text here, while another test sends a bare boolean.
  [[nodiscard]] std::string ServerList(int status = 0, bool white = false) const {
    return R"({"result":"success","isWhite":")" + std::string(white ? "true" : "false") +
           R"(","serverList":[{"status":)" + std::to_string(status) + R"(,"urlPrefix":")" + server.BaseUrl() +
           R"(/eco/"}]})";
  }
  void Start() {
    client = RedPacketData::Create(TestSettings(server.BaseUrl() + kList),
                                   {&transport, &timed, &views, &attribution, &cash});
    Settle();
  }
  // Delivers replies until nothing is in flight.
  void Settle() {
    while (transport.WaitOne()) transport.Pump();
  }
  // Moves the fake clock first, so that the timers now due send their requests, and then delivers
  // the replies. No real time is waited for, so a step of 400 seconds costs nothing.
  void Step(double seconds) {
    timed.Advance(seconds);
    Settle();
  }
  // Scripts the way to a login. Queue answers one request, so a second login needs another queued
  // reply, whereas Always keeps answering. A reply queued later for the event path is used ahead
  // of the standing one, which the ordering tests rely on.
  void ScriptLogin(const std::string& login = LoginReply()) {
    server.Queue(kList, ServerList());
    server.Queue(kBan, R"({"result":"success","isBan":false})");
    server.Queue(kLogin, login);
    server.Always(kEvent, R"({"result":"success","score":1000,"msgId":6})");
    server.Always(kHeartbeat,
                  R"({"result":"success","requestClaimCommissionPrize":false,"requestGetNoticeList":false,
                                  "requestUpdateEvent":false,"requestRebornScore":false})");
  }
};

TEST(RedPacketProtocolTest, StartUpChainReachesTheHeartbeat) {
  Session s;
  s.ScriptLogin();
  // The version query is not part of ScriptLogin. Here its reply announces an update, which is why
  // exactly one view, the update prompt, is expected below.
  s.server.Queue(kVersion,
                 R"({"result":"success","isUpdate":"True","downloadUrl":"http://dl/app","content":"new"})");
  s.Start();

  EXPECT_EQ(s.server.RequestsTo(kList),
            (std::vector<std::string>{
                "{" + kCommon + R"(,"serviceId":"scorecenter","channelId":"test-ch","version":"1.2"})"}));
  EXPECT_EQ(s.server.RequestsTo(kBan),
            (std::vector<std::string>{R"({"appId":"com.test.ws","version":"1.2"})"}));
  EXPECT_EQ(s.server.RequestsTo(kVersion),
            (std::vector<std::string>{R"({"appId":"com.test.ws","version":"1.2"})"}));
  EXPECT_EQ(s.server.RequestsTo(kLogin),
            (std::vector<std::string>{"{" + kCommon + R"(,"version":"1.2","channel":"organic"})"}));
  // This event is sent by the client itself after the login, without a call from the test. Its
  // reply carries the score 1000 and msgId 6 checked further down.
  EXPECT_EQ(s.server.RequestsTo(kEvent),
            (std::vector<std::string>{
                "{" + kCommon +
                R"(,"sid":"S1","targetType":100,"targetId":1000,"targetExtra":0,"finishCount":1})"}));
  for (const auto& r : s.server.Requests()) EXPECT_FALSE(r.json.empty()) << r.path;

  ASSERT_TRUE(s.client->GetRedPacketEntry());
  EXPECT_EQ(s.client->GetAP(), 1000);
  EXPECT_EQ(s.client->ScoreSessionIndex, 6);  // the login event's reply
  ASSERT_EQ(s.views.created.size(), 1u);
  EXPECT_EQ(s.views.created[0].first, views::kUpdateVersion);
  EXPECT_EQ(s.views.created[0].second.String("url"), "http://dl/app");
  EXPECT_EQ(s.views.button, true);

  // The first heartbeat is due one second after the login and the next 360 seconds later. The
  // steps stop at 1, 360 and 361 seconds, so the count goes 1, 1, 2 and a period shorter or longer
  // by a second would show.
  EXPECT_EQ(s.server.CountTo(kHeartbeat), 0);
  s.Step(1);
  EXPECT_EQ(s.server.RequestsTo(kHeartbeat), (std::vector<std::string>{"{" + kCommon + R"(,"sid":"S1"})"}));
  s.Step(359);
  EXPECT_EQ(s.server.CountTo(kHeartbeat), 1);
  s.Step(1);
  EXPECT_EQ(s.server.CountTo(kHeartbeat), 2);
}

TEST(RedPacketProtocolTest, ServerListIsRetriedFourTimesAfterTenSeconds) {
  Session s;
  // Five replies that fail in different ways: no JSON, an HTTP error with a valid object, an
  // array, a truncated object and an empty body. Each has to lead to the same retry.
  s.server.Queue(kList, "<html>");
  s.server.Queue(kList, "{}", 500);
  s.server.Queue(kList, "[]");
  s.server.Queue(kList, R"({"result")");
  s.server.Queue(kList, "");
  s.Start();
  EXPECT_EQ(s.server.CountTo(kList), 1);
  // Stops just short of the ten seconds, then completes them, which pins the delay from both
  // sides.
  s.Step(9.9);
  EXPECT_EQ(s.server.CountTo(kList), 1);
  s.Step(0.1);
  EXPECT_EQ(s.server.CountTo(kList), 2);
  for (int i = 3; i <= 5; ++i) {
    s.Step(10);
    EXPECT_EQ(s.server.CountTo(kList), i);
  }
  // Ten more intervals pass without a sixth request: one first attempt and four retries are the
  // limit. The failure event is recorded for all five attempts, the last one included.
  s.Step(100);
  EXPECT_EQ(s.server.CountTo(kList), 5);
  EXPECT_EQ(s.attribution.Names(), std::vector<std::string>(5, "请求服务器列表失败1"));
  EXPECT_FALSE(s.client->GetRedPacketEntry());
}

TEST(RedPacketProtocolTest, RetryCounterIsSharedAndResetByAParsedReply) {
  Session s;
  s.server.Queue(kList, "bad");
  s.server.Queue(kList, "bad");
  s.server.Queue(kList, s.ServerList());
  // Four failures use up the whole retry allowance. If the counter still stood at 2 after the
  // list's failures, only two more retries would be left and the fifth ban query would never be
  // sent.
  for (int i = 0; i < 4; ++i) s.server.Queue(kBan, "bad");
  s.server.Queue(kBan, R"({"result":"success","isBan":false})");
  s.server.Queue(kLogin, "bad");
  s.server.Queue(kLogin, LoginReply());
  s.server.Always(kEvent, R"({"result":"success","score":1000,"msgId":6})");
  s.Start();
  // Seven waits are needed, two for the list, four for the ban query and one for the login; the
  // eighth step is spare.
  for (int i = 0; i < 8; ++i) s.Step(10);
  EXPECT_EQ(s.server.CountTo(kList), 3);
  EXPECT_EQ(s.server.CountTo(kBan), 5);
  EXPECT_EQ(s.server.CountTo(kLogin), 2);
  EXPECT_TRUE(s.client->IsLogin());
  EXPECT_EQ(s.client->requestCount, 0);
}

TEST(RedPacketProtocolTest, MaintenanceWithAndWithoutWhiteListing) {
  for (const bool white : {true, false}) {
    SCOPED_TRACE(white);
    Session s;
    s.server.Queue(kList, s.ServerList(2, white));
    // Used only in the white-listed pass. Without white-listing the chain stops before the ban
    // query and this reply stays in the queue.
    s.server.Queue(kBan, R"({"result":"success","isBan":true})");
    s.Start();
    EXPECT_EQ(s.server.CountTo(kVersion), 1);
    EXPECT_EQ(s.server.CountTo(kBan), white ? 1 : 0);
    EXPECT_EQ(s.client->WebMaintenanceStatus(), !white);
    // White-listed: list, version and ban query, with no login because the reply says banned.
    // Otherwise only the list and the version query are sent, and the maintenance box is shown.
    EXPECT_EQ(s.server.Requests().size(), white ? 3u : 2u);
    if (!white) {
      ASSERT_EQ(s.views.boxes.size(), 1u);
      EXPECT_EQ(s.views.boxes[0].text, "Maintenance");
      EXPECT_EQ(s.views.boxes[0].fontSize, 30);
    } else {
      EXPECT_TRUE(s.views.boxes.empty());
      EXPECT_EQ(s.views.button, false);  // switched off by the ban query
    }
  }
}

TEST(RedPacketProtocolTest, EmptyServerListSendsOnlyTheVersionQuery) {
  Session s;
  s.server.Queue(kList, R"({"result":"success","isWhite":false,"serverList":[]})");
  s.Start();
  // Without a prefix the version query goes to its bare path, which no
  // server can receive; the ban query is never sent.
  EXPECT_TRUE(s.client->UrlPrefix().empty());
  EXPECT_EQ(s.client->GetUrl("{0}/queryversionupdate.php"), "/queryversionupdate.php");
  // Two requests were started, the list and the version query, but the server saw only the list.
  // The further 100 seconds show that neither is retried.
  EXPECT_EQ(s.transport.Started(), 2);
  EXPECT_EQ(s.server.Requests().size(), 1u);
  s.Step(100);
  EXPECT_EQ(s.transport.Started(), 2);
}

TEST(RedPacketProtocolTest, LoginRefusalStopsEveryGatedRequest) {
  Session s;
  s.ScriptLogin(R"({"result":"error","status":-5})");
  s.Start();
  EXPECT_TRUE(s.client->GetIsBanLogin());
  EXPECT_TRUE(LocalSaveMgr::isDataBack);
  EXPECT_EQ(s.attribution.events.back(), (std::pair<std::string, std::string>{"请求登录红包失败2", "-5"}));
  const auto before = s.server.Requests().size();
  // Long enough for the first heartbeat at 1 second and the second at 361, had a schedule been
  // started. The direct calls that follow check that each method refuses by itself and does not
  // depend on the timer being off.
  s.Step(400);
  s.client->HeartBeat();
  s.client->RefreshJifeng();
  s.client->SendGetTaskListRequest();
  s.client->SendGetdAnnouncement();
  s.client->SendGetLimitedCondRequest();
  s.client->GetRedPacket("u", 1, "o", 1);
  s.client->InitLogin(false);
  s.Settle();
  EXPECT_EQ(s.server.Requests().size(), before);
  EXPECT_FALSE(s.client->GetRedPacketEntry());
}

TEST(RedPacketProtocolTest, ExpiredSessionLogsInAgainWithOneHeartbeatSchedule) {
  Session s;
  s.ScriptLogin();
  s.Start();
  ASSERT_TRUE(s.client->IsLogin());
  // The status arrives as text here and as a number in the test that sends an event again; both
  // forms must be taken as an expired session.
  s.server.Queue(kTasks, R"({"result":"error","status":"-4"})");
  s.server.Queue(kLogin,
                 R"({"result":"success","sid":"S2","playerId":7,"score":1000,"msgId":7,"redeemCount":2,
      "initScore":0,"firstLogin":"false","serverTime":"2026-12-23 09:00:00","unionId":"","nickname":"",
      "headImgUrl":"","promptUpdate":"false"})");
  s.client->SendGetTaskListRequest();
  s.Settle();
  EXPECT_EQ(s.server.CountTo(kLogin), 2);
  EXPECT_EQ(s.client->GetSid(), "S2");
  s.server.ClearRequests();
  // No time has passed since the first login, so the heartbeat of an old schedule would fall due
  // in this same second. The exact comparison with a single S2 entry fails if both schedules are
  // alive.
  s.Step(1);
  EXPECT_EQ(s.server.RequestsTo(kHeartbeat), (std::vector<std::string>{"{" + kCommon + R"(,"sid":"S2"})"}));
}

TEST(RedPacketProtocolTest, RepliesOutOfOrderNeverMoveThePointsBack) {
  Session s;
  s.ScriptLogin();
  s.Start();
  ASSERT_EQ(s.client->ScoreSessionIndex, 6);
  // Whichever event reaches the server first is held; the other overtakes it.
  auto release =
      s.server.QueueHeld(kEvent, R"({"result":"success","score":800,"msgId":8,"changeScoreList":[50]})");
  s.server.Queue(kEvent, R"({"result":"success","score":900,"msgId":9,"changeScoreList":[100]})");
  s.client->SendPlayerEventRequest(100, RedPacketData::WATCH_VIDIO_COUNT, 0, 1);
  s.client->SendPlayerEventRequest(100, RedPacketData::WATCH_VIDIO_COUNT, 0, 1);
  // A single delivery instead of Settle(), which goes on until nothing is in flight, while the
  // held reply still is.
  ASSERT_TRUE(s.transport.WaitOne());
  s.transport.Pump();
  EXPECT_EQ(s.client->GetAP(), 900);
  release();
  s.Settle();
  // The held reply has msgId 8, below the 9 already applied, so its score of 800 is dropped. Its
  // gain of 50 is not tied to that order and still gets its own view.
  EXPECT_EQ(s.client->GetAP(), 900);
  EXPECT_EQ(s.client->ScoreSessionIndex, 9);
  // Both gains are still shown.
  EXPECT_EQ(s.views.created.size(), 2u);

  // The same guard covers the task list: msgId 3 is older than 9, so the score of 100 is ignored.
  s.server.Queue(kTasks, R"({"result":"success","score":100,"msgId":3,"changeScoreList":[]})");
  s.client->SendGetTaskListRequest();
  s.Settle();
  EXPECT_EQ(s.client->GetAP(), 900);
}

// A notice list that answers late with an older msgId must not lower the
// guard: a stale points reply after it would move the points back.
TEST(RedPacketProtocolTest, LateNoticeReplyNeverLowersTheOrderingGuard) {
  Session s;
  s.ScriptLogin();
  s.Start();
  auto releaseNotice = s.server.QueueHeld(
      "/eco//getnoticelist.php", R"({"result":"success","msgId":3,"noticeList":[{"content":"hello"}]})");
  s.client->SendGetdAnnouncement();
  s.server.Queue(kEvent, R"({"result":"success","score":5000,"msgId":12,"changeScoreList":[4000]})");
  s.client->SendPlayerEventRequest(100, RedPacketData::WATCH_VIDIO_COUNT, 0, 1);
  ASSERT_TRUE(s.transport.WaitOne());
  s.transport.Pump();
  ASSERT_EQ(s.client->GetAP(), 5000);
  releaseNotice();
  s.Settle();
  EXPECT_EQ(s.client->noticeList, (std::vector<std::string>{"hello"}));
  EXPECT_EQ(s.client->ScoreSessionIndex, 12);

  // msgId 10 lies between the late notice's 3 and the guard's 12. Had the notice lowered the guard
  // to 3, this reply would pass as newer and set the points to 3000.
  s.server.Queue(kTasks, R"({"result":"success","score":3000,"msgId":10,"changeScoreList":[]})");
  s.client->SendGetTaskListRequest();
  s.Settle();
  EXPECT_EQ(s.client->GetAP(), 5000);
  EXPECT_EQ(s.client->ScoreSessionIndex, 12);
}

// An event refused for an expired session (-4) is sent again, once, as soon
// as the re-login has created the new session: the watched video still pays.
TEST(RedPacketProtocolTest, EventRefusedForAnExpiredSessionIsSentAgainAfterTheReLogin) {
  Session s;
  s.ScriptLogin();
  s.Start();
  // Drops the first login and its event, so the counts below cover only what the refusal causes.
  s.server.ClearRequests();
  s.server.Queue(kEvent, R"({"result":"error","status":-4})");
  s.server.Queue(kLogin,
                 R"({"result":"success","sid":"S2","playerId":7,"score":1000,"msgId":7,"redeemCount":2,
      "initScore":0,"firstLogin":"false","serverTime":"2026-12-23 09:00:00","unionId":"","nickname":"",
      "headImgUrl":"","promptUpdate":"false"})");
  s.client->SendPlayerEventRequest(RedPacketData::FINISH_COUNT, RedPacketData::WATCH_CROSSVIDEO_COUNT, 0, 1);
  s.Settle();

  // The event path also carries the login event, so requests are picked by target id. The comma
  // ends the number, so a longer id that starts with the same digits does not match.
  const std::string levelEvent = std::string(R"("targetId":)") +
                                 std::to_string(RedPacketData::WATCH_CROSSVIDEO_COUNT) + ",";
  std::vector<std::string> sids;
  for (const auto& json : s.server.RequestsTo(kEvent)) {
    if (json.find(levelEvent) == std::string::npos) continue;
    sids.push_back(json.find(R"("sid":"S2")") != std::string::npos ? "S2" : "S1");
  }
  EXPECT_EQ(sids, (std::vector<std::string>{"S1", "S2"}));
  EXPECT_EQ(s.client->GetSid(), "S2");
  EXPECT_EQ(s.server.CountTo(kLogin), 1);

}

// A megabyte of retMsg must not reach the message box whole.
TEST(RedPacketProtocolTest, HugeServerMessageIsCutBeforeItReachesAView) {
  Session s;
  s.ScriptLogin();
  s.Start();
  s.server.Queue(kTasks, R"({"result":"error","status":-5,"retMsg":")" + std::string(1 << 20, 'w') + R"("})");
  s.client->SendGetTaskListRequest();
  s.Settle();
  ASSERT_EQ(s.views.boxes.size(), 1u);
  // The 3 extra bytes are the ellipsis added after the cut, which takes three bytes in UTF-8 and
  // is not counted in the bound.
  EXPECT_LE(s.views.boxes[0].text.size(), RedPacketData::kMaxServerTextBytes + 3);
  EXPECT_EQ(s.views.boxes[0].text.substr(0, 10), "wwwwwwwwww");
}

}  // namespace
}  // namespace wsnet
