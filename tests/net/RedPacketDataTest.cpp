/*
 * Tests the game's client for the reward server by sending requests over a fake transport and
 * feeding it scripted JSON replies. A login reply opens the session; later replies update points,
 * tasks, tickets, limits and records, and the effects are read from the client, the recorded views
 * and the settings store. Points carry an index, msgId in the replies, that decides whether a
 * total is newer than the one held. Timers and device time move only when a test advances them.
 * Tests that run several cases on one client must undo what the earlier case left behind.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "net/DataManager.h"
#include "net/RedPacketData.h"
#include "net/RedPacketLanguage.h"
#include "tests/net/support/FakeClient.h"

namespace wsnet {
namespace {

using test::FakeClient;

class RedPacketDataTest : public ::testing::Test {
 protected:
  FakeClient f;
  // Refers to the client owned by f, so f has to be declared first: members are initialised in the
  // order of declaration.
  RedPacketData& c = *f.client;
};

TEST_F(RedPacketDataTest, UpdateScoreKeepsTheNewestTotalAndReportsTheFirstGain) {
  c.ScoreSessionIndex = 7;
  c.score = 4000;
  c.isBan = false;
  // The arguments are the new total, its index, the list of gains and whether to show them. The
  // total is taken only when its index is above the stored one, but the gain is handled apart from
  // that: the first value above zero, here 120, is returned and shown even for a stale total.
  EXPECT_EQ(c.UpdateScore(5000, 7, {0, 0, 120}, true), 120);
  EXPECT_EQ(c.score, 4000);  // equal index: stale
  ASSERT_EQ(f.views.created.size(), 1u);
  EXPECT_EQ(f.views.created[0].first, views::kLevelRedpack);
  EXPECT_EQ(f.views.created[0].second.Int("addScore"), 120);
  EXPECT_EQ(f.views.created[0].second.Bool("isAdFinish"), true);

  // With no value above zero in the list the result is -1 and no view opens.
  EXPECT_EQ(c.UpdateScore(3000, 6, {-5, 0}, true), -1);  // older and no gain
  EXPECT_EQ(c.score, 4000);
  EXPECT_EQ(f.views.created.size(), 1u);

  // Index 8 is above 7, so both the total and the index move forward.
  EXPECT_EQ(c.UpdateScore(6000, 8, {40}, false), 40);
  EXPECT_EQ(c.score, 6000);
  EXPECT_EQ(c.ScoreSessionIndex, 8);
  EXPECT_EQ(f.views.created.size(), 1u);  // isflag false

  c.isBan = true;  // entry conditions fail: no view, gain still returned
  EXPECT_EQ(c.UpdateScore(6000, 9, {10}, true), 10);
  EXPECT_EQ(f.views.created.size(), 1u);
}

TEST_F(RedPacketDataTest, ScoreMilestonesAreReportedOnceInOrder) {
  struct Case {
    int stored;
    int score;
    std::vector<std::string> events;
    int storedAfter;
  };
  // Milestones lie 10000 apart and end at 100000. Reporting starts after the stored one, so 30000
  // with a score of 41000 gives just score_40000. From 90000 a score of 250000 gives score_100000
  // and nothing above it.
  const std::vector<Case> cases = {
      {0, 35000, {"score_10000", "score_20000", "score_30000"}, 30000},
      {30000, 39000, {}, 30000},
      {30000, 41000, {"score_40000"}, 40000},
      {100000, 150000, {}, 100000},
      {90000, 250000, {"score_100000"}, 100000},
      {0, 9999, {}, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.score);
    // The rows share one client, so events of the row before would be counted again.
    f.attribution.events.clear();
    UserDefault::getInstance().setIntegerForKey("RedScore", k.stored);
    c.score = k.score;
    c.ScoreEvent();
    EXPECT_EQ(f.attribution.Names(), k.events);
    EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("RedScore"), k.storedAfter);
  }
}

TEST_F(RedPacketDataTest, RestartLoginReactsToTheThreeStatuses) {
  struct Case {
    std::string reply;
    int boxes;
    bool maintenance;
    bool newLogin;
  };
  // The status may be a number or numeric text. -5 shows a box only with a non-empty retMsg, -4
  // logs in again, and -6 starts maintenance, which shows a box, switches the button off and
  // closes the entry. A missing, unreadable or different status does nothing.
  const std::vector<Case> cases = {
      {R"({"result":"error"})", 0, false, false},
      {R"({"result":"error","status":-5})", 0, false, false},
      {R"({"result":"error","status":-5,"retMsg":""})", 0, false, false},
      {R"({"result":"error","status":"-5","retMsg":"Banned for cheating"})", 1, false, false},
      {R"({"result":"error","status":-4})", 0, false, true},
      {R"({"result":"error","status":"-4"})", 0, false, true},
      {R"({"result":"error","status":-3})", 0, false, false},
      {R"({"result":"error","status":"x"})", 0, false, false},
      {R"({"result":"error","status":-6})", 1, true, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.reply);
    // A new client for each row keeps boxes, requests and the maintenance state from leaking into
    // the next one. LogIn leaves no login.php request behind, so one found afterwards was sent by
    // RestartLogin.
    FakeClient g;
    g.LogIn();
    g.client->RestartLogin(*ReplyDict::Parse(k.reply));
    EXPECT_EQ(g.views.boxes.size(), static_cast<std::size_t>(k.boxes));
    EXPECT_EQ(g.client->WebMaintenanceStatus(), k.maintenance);
    EXPECT_EQ(g.transport.Find("login.php") >= 0, k.newLogin);
    if (k.maintenance) {
      EXPECT_EQ(g.views.boxes[0].text, "Maintenance");
      EXPECT_EQ(g.views.button, false);
      EXPECT_FALSE(g.client->GetRedPacketEntry());
    }
  }
}

TEST_F(RedPacketDataTest, UnreadableReplyChangesNothing) {
  f.LogIn();
  c.isPrintLog = true;
  const int scoreBefore = c.score;
  // The first four cannot be read as a JSON object and are logged as such. The last one is
  // readable but has no "result", so its points are ignored although its msgId is high.
  for (const char* reply : {"error", "", "[1,2]", "{\"score\":1", "{\"score\":99999,\"msgId\":99}"}) {
    SCOPED_TRACE(reply);
    wslog::Capture log;
    c.SendGetTaskListRequest();
    ASSERT_TRUE(f.transport.ReplyTo("updateevent.php", reply));
    EXPECT_EQ(c.score, scoreBefore);
    if (std::string(reply).rfind('{', 0) != 0 || std::string(reply) == "{\"score\":1") {
      EXPECT_TRUE(log.Contains("Http Request None"));
    }
  }
}

TEST_F(RedPacketDataTest, LoginReplyFillsTheSession) {
  // Numbers and flags come here both as JSON values and as text, such as "score":"2500" and
  // "firstLogin":"TRUE", and both forms must be accepted.
  f.LogIn(R"({"result":"success","sid":"S9","playerId":"12","score":"2500","msgId":3,"redeemCount":4,
              "redpacketList":[{"type":1,"amount":"0.3","score":3000,"count":5}],"initScore":100,
              "firstLogin":"TRUE","serverTime":"2026-12-23 23:59:59","unionId":"u","nickname":"n","headImgUrl":"h",
              "promptUpdate":"true","ticket":6,"testFlag":"beta","channel":"ads"})");
  EXPECT_TRUE(c.IsLogin());
  EXPECT_EQ(c.GetSid(), "S9");
  EXPECT_EQ(c.GetPalyerId(), 12);
  EXPECT_EQ(c.GetAP(), 2500);
  EXPECT_EQ(c.ScoreSessionIndex, 3);
  EXPECT_EQ(c.playerExchangeTimes, 4);
  ASSERT_NE(c.GetRedPacketData(1), nullptr);
  EXPECT_DOUBLE_EQ(c.GetRedPacketData(1)->RMB, 0.3);
  EXPECT_EQ(c.GetInitScore(), 100);
  EXPECT_TRUE(c.IsFirstLogin());
  // The registration event depends on firstLogin being true in the reply.
  EXPECT_EQ(f.attribution.registrations, 1);
  EXPECT_TRUE(c.isPromptUpdate);
  EXPECT_EQ(c.GetTicketCount(), 6);
  EXPECT_EQ(c.GetTestFlag(), "beta");
  EXPECT_EQ(f.attribution.newChannel, "ads");
  EXPECT_EQ(f.cash.invitePrize, 1);
  EXPECT_TRUE(LocalSaveMgr::isDataBack);
  EXPECT_EQ(f.views.button, true);
  EXPECT_TRUE(c.GetRedPacketEntry());
  // The server clock shows 0 one second after 23:59:59.
  EXPECT_EQ(c.GetServerTime(), 86399);
  f.timed.Advance(1);
  EXPECT_EQ(c.GetServerTime(), 0);
}

TEST_F(RedPacketDataTest, LoginStopsAtTheFirstMissingKey) {
  // "initScore" is missing: points are applied, the session is not opened.
  f.LogIn(R"({"result":"success","sid":"S1","playerId":1,"score":700,"msgId":2,"redeemCount":0})");
  // The reply is applied key by key as it is read, without checking first that it is complete. A
  // missing key therefore leaves the earlier values in place.
  EXPECT_EQ(c.GetAP(), 700);
  EXPECT_FALSE(c.IsLogin());
  EXPECT_FALSE(c.GetRedPacketEntry());
  EXPECT_FALSE(LocalSaveMgr::isDataBack);
  // The server clock is started after the point where reading stopped, so the client has no timer
  // waiting.
  EXPECT_EQ(f.timed.Pending(&c), 0u);
}

TEST_F(RedPacketDataTest, ClockStopsForGoodWhenTheEntryCloses) {
  f.LogIn(test::LoginReply(1000, 5, "2026-12-23 10:00:00"));
  f.timed.Advance(3);
  // 10:00:00 is 36000 seconds into the day, plus three ticks.
  EXPECT_EQ(c.GetServerTime(), 36003);
  // Maintenance closes the entry, and the clock's tick ends with it.
  c.SystemMaintenance();
  f.timed.Advance(5);
  EXPECT_EQ(c.GetServerTime(), 36003);
  c.StartServerceTime("2026-12-23 11:00:00");  // resets the value, no new tick
  f.timed.Advance(5);
  EXPECT_EQ(c.GetServerTime(), 39600);
}

TEST_F(RedPacketDataTest, RedeemAnswersByRetCode) {
  struct Case {
    std::string reply;
    std::string message;
    bool relogin;
  };
  // retCode decides first and may be a number or text. -1 to -4 each have their own message.
  // Another code, such as -9, hands over to the status, where -4 means a new login. Without
  // retCode the status is not looked at, so the last row does nothing.
  const std::vector<Case> cases = {
      {R"({"result":"success","retCode":0,"score":100,"msgId":6,"redeemCount":3})", "redeem_done",
       false},
      {R"({"result":"error","retCode":-1})", "redeem_no_coupon", false},
      {R"({"result":"error","retCode":"-2"})", "redeem_no_points", false},
      {R"({"result":"error","retCode":-3})", "redeem_unverified", false},
      {R"({"result":"error","retCode":-4})", "redeem_failed", false},
      {R"({"result":"error","retCode":-9,"status":-4})", "", true},
      {R"({"result":"error","status":-4})", "", false},  // no retCode: nothing
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.reply);
    FakeClient g;
    g.LogIn();
    g.client->GetRedPacket("uid-1", 1, "open-1", RedPacketData::WEIXIN_CHANGE);
    ASSERT_TRUE(g.transport.ReplyTo("redeem.php", k.reply));
    if (k.message.empty()) {
      EXPECT_TRUE(g.views.boxes.empty());
    } else {
      ASSERT_EQ(g.views.boxes.size(), 1u);
      EXPECT_EQ(g.views.boxes[0].title, "Text_exchange_tip");
      EXPECT_EQ(g.views.boxes[0].text, k.message);
    }
    EXPECT_EQ(g.transport.Find("login.php") >= 0, k.relogin);
  }
  // A second run of the success row checks what follows besides the message: points and exchange
  // count are taken from the reply, both record lists are asked for again and the withdrawal view
  // is refreshed.
  FakeClient g;
  g.LogIn();
  g.client->GetRedPacket("u", 1, "o", 1);
  g.transport.ReplyTo("redeem.php", cases[0].reply);
  EXPECT_EQ(g.client->GetAP(), 100);
  EXPECT_EQ(g.client->playerExchangeTimes, 3);
  EXPECT_GE(g.transport.Find("getredeemrecord.php"), 0);
  EXPECT_GE(g.transport.Find("getchangescorerecord.php"), 0);
  EXPECT_EQ(g.views.refreshed, (std::vector<int>{views::kWithDrawal}));
}

TEST_F(RedPacketDataTest, CashOutOfTierTwoCarriesExtTypeOnlyWhenTheServerHasType20) {
  f.LogIn();
  // The closing brace is left off so that the same text serves for the body with and without
  // extType.
  const std::string base =
      R"({"appId":"com.test.ws","deviceId":"dev-1","sid":"S1","type":2,"unionId":"u","openId":"o","way":1)";
  c.GetRedPacket("u", 2, "o", 1);
  EXPECT_EQ(f.JsonTo("redeem.php"), base + "}");
  // Removes the earlier request, so that JsonTo can find only the one sent next.
  f.transport.Clear();
  // Type 20 in the tier list is what makes the next cash-out of tier 2 carry extType. A cash-out
  // of tier 3 stays without it.
  ASSERT_TRUE(c.SetRedpacketData(
      ReplyDict::Parse(R"({"l":[{"type":20,"amount":1,"score":1,"count":1}]})")->List("l").value()));
  c.GetRedPacket("u", 2, "o", 1);
  EXPECT_EQ(f.JsonTo("redeem.php"), base + R"(,"extType":20})");
  f.transport.Clear();
  c.GetRedPacket("u", 3, "o", 1);
  EXPECT_EQ(f.JsonTo("redeem.php").find("extType"), std::string::npos);
}

TEST_F(RedPacketDataTest, TierListWithARepeatedTypeStops) {
  const auto list = ReplyDict::Parse(R"({"l":[{"type":1,"amount":1,"score":10,"count":1},
      {"type":2,"amount":"2.5","score":"20","count":0},{"type":1,"amount":3,"score":30,"count":0},
      {"type":4,"amount":4,"score":40,"count":0}]})")
                        ->List("l")
                        .value();
  // The third entry repeats type 1, which ends the reading with false. The two tiers read before
  // it stay, and type 4 is not reached.
  EXPECT_FALSE(c.SetRedpacketData(list));
  EXPECT_EQ(c.GetRedpacketData().size(), 2u);
  EXPECT_FALSE(c.IsRedpacketDataContainKey(4));
  EXPECT_EQ(c.GetRedPacketData(2)->AP, 20);
}

TEST_F(RedPacketDataTest, PointRecordsKeepOnlyTheShownKinds) {
  f.LogIn();
  c.SendGetChangescoreRecordListRequest();
  // Kind 101 is kept and 102 is dropped. Kind 201 depends on extraID: 52005 is dropped, while
  // 52010 and the text "52004" are kept. The bare 7 is not an object and adds no record.
  ASSERT_TRUE(f.transport.ReplyTo("getchangescorerecord.php", R"({"result":"success","recordList":[
      {"addTime":"t1","score":"1.5","csType":101,"extraID":0},
      {"addTime":"t2","score":2,"csType":201,"extraID":52005},
      {"addTime":"t3","score":3,"csType":201,"extraID":52010},
      {"addTime":"t4","score":4,"csType":201,"extraID":"52004"},
      {"addTime":"t5","score":5,"csType":102}, 7]})"));
  std::vector<std::string> times;
  for (const auto& r : c.GetRecordList()) times.push_back(r.time);
  EXPECT_EQ(times, (std::vector<std::string>{"t1", "t3", "t4"}));
  EXPECT_FLOAT_EQ(c.GetRecordList()[0].score, 1.5f);

  // A reply without the list leaves it empty (cleared first).
  c.SendGetChangescoreRecordListRequest();
  ASSERT_TRUE(f.transport.ReplyTo("getchangescorerecord.php", R"({"result":"success"})"));
  EXPECT_TRUE(c.GetRecordList().empty());
}

TEST_F(RedPacketDataTest, EventRepliesUpdatePointsTasksAndTickets) {
  f.LogIn();
  // The gain view stays closed for a banned player, so the flag is cleared before views are
  // counted.
  c.isBan = false;
  int refreshed = 0;
  // The callback counts in a local variable while the client lives as long as the fixture, so the
  // connection is tied to this scope.
  engine::ScopedConnection refresh = c.TaskRefresh.Connect([&] { ++refreshed; });
  c.SendPlayerEventRequest(RedPacketData::FINISH_COUNT, RedPacketData::WATCH_CROSSVIDEO_COUNT, 0, 1);
  EXPECT_EQ(
      f.JsonTo("event.php"),
      R"({"appId":"com.test.ws","deviceId":"dev-1","sid":"S1","targetType":100,"targetId":2010,"targetExtra":0,"finishCount":1})");
  // One reply carries several independent parts. score is the new total and changeScoreList holds
  // the gains, where 0 is passed over and 500 is shown. ticket is the new count and
  // changeTicketList gives the tip.
  ASSERT_TRUE(f.transport.ReplyTo("event.php",
                                  R"({"result":"success","score":1500,"msgId":9,"changeScoreList":[0,500],
      "taskList":[{"taskId":1,"preTaskId":0,"prize":50,"taskCount":1,"taskFinishCount":0,"status":"0",
                   "target":[{"targetType":100,"targetId":1003,"targetExtra":0,"targetCount":5,"targetFinishCount":1,"leftFinishCount":4}]}],
      "ticket":3,"changeTicketList":[2]})"));
  EXPECT_EQ(c.GetAP(), 1500);
  ASSERT_EQ(f.views.created.size(), 1u);
  EXPECT_EQ(f.views.created[0].second.Int("addScore"), 500);
  ASSERT_EQ(c.GetTaskList().size(), 1u);
  EXPECT_EQ(c.GetTaskData(1)->target.leftFinishCount, 4);
  EXPECT_EQ(RedPacketData::GetTaskName(*c.GetTaskData(1), 100), "Watch ads");
  EXPECT_EQ(c.GetTaskData(2), nullptr);
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(c.GetTicketCount(), 3);
  EXPECT_EQ(f.views.ticketTips, (std::vector<int>{2}));

  // The cross-base reward event never opens the gain view.
  c.SendPlayerEventRequest(100, RedPacketData::GET_CROSSBASEREWARD_COUNT, 0, 1);
  // The points of this reply are applied and its gain of 100 is above zero. It is the target of
  // the request that keeps the view closed.
  ASSERT_TRUE(f.transport.ReplyTo("event.php",
                                  R"({"result":"success","score":1600,"msgId":10,"changeScoreList":[100]})"));
  EXPECT_EQ(c.GetAP(), 1600);
  EXPECT_EQ(f.views.created.size(), 1u);
}

TEST_F(RedPacketDataTest, VoucherExchangeAppliesTheServersPointsAndCount) {
  f.LogIn();
  c.isBan = false;
  // Exchange is limited to the voucher tier. For another tier the client returns without sending
  // anything.
  c.SendPlayerExchangeRequest(3);  // a cash tier: not exchanged here
  EXPECT_EQ(f.transport.Find("exchangevoucher.php"), -1);

  c.SendPlayerExchangeRequest(RedPacketData::kVoucherTierType);
  EXPECT_EQ(f.JsonTo("exchangevoucher.php"), R"({"appId":"com.test.ws","deviceId":"dev-1","sid":"S1"})");
  ASSERT_TRUE(f.transport.ReplyTo("exchangevoucher.php", R"({"result":"success","score":21000,"msgId":9,
      "changeScoreList":[20000],"redpacketList":[{"type":10,"amount":0.0,"score":0,"count":1}]})"));
  // The client does no sums of its own here: the total of 21000 and the tier's new count both come
  // from the reply.
  EXPECT_EQ(c.GetAP(), 21000);
  ASSERT_NE(c.GetRedPacketData(10), nullptr);
  EXPECT_EQ(c.GetRedPacketData(10)->Count, 1);
  EXPECT_NE(f.transport.Find("getredeemrecord.php"), -1) << "the records are asked again";

  // No voucher left: the server refuses and nothing changes.
  c.SendPlayerExchangeRequest(RedPacketData::kVoucherTierType);
  ASSERT_TRUE(f.transport.ReplyTo("exchangevoucher.php", R"({"result":"error","status":-7})"));
  EXPECT_EQ(c.GetAP(), 21000);
  EXPECT_EQ(c.GetRedPacketData(10)->Count, 1);
}

TEST_F(RedPacketDataTest, AnnouncementsAndHeartbeatFlags) {
  f.LogIn();
  c.SendGetdAnnouncement();
  ASSERT_TRUE(f.transport.ReplyTo("/getnoticelist.php",
                                  R"({"result":"success","marqueeSpeed":"1.5","marqueeInterval":60,
      "msgId":40,"noticeList":[{"content":"A"},{"content":"B"}]})"));
  EXPECT_FLOAT_EQ(c.marqueeSpeed, 1.5f);
  EXPECT_EQ(c.marqueeInterval, 60);
  // The notice reply has no score, yet its msgId still moves the index forward. A points reply
  // with 40 or less would count as stale from now on.
  EXPECT_EQ(c.ScoreSessionIndex, 40);
  EXPECT_EQ(c.noticeList, (std::vector<std::string>{"A", "B"}));
  // With a prefix ending in "/", this URL has two slashes.
  EXPECT_EQ(c.GetUrl("{0}/getnoticelist.php"), "http://eco.test//getnoticelist.php");
  EXPECT_EQ(c.GetUrl("{0}login.php"), "http://eco.test/login.php");

  c.HeartBeat();
  // Each flag starts its own follow-up call, and true may be text in any case. The flags are read
  // in turn, so those before the malformed one have already been acted on when reading stops.
  ASSERT_TRUE(
      f.transport.ReplyTo("heartbeat.php", R"({"result":"success","requestClaimCommissionPrize":"True",
      "requestGetNoticeList":false,"requestUpdateEvent":"true","requestRebornScore":"nope"})"));
  EXPECT_EQ(f.cash.claimCommission, 1);
  // The notice request from earlier in this test was answered and is gone, so finding none shows
  // that the false flag sent nothing.
  EXPECT_LT(f.transport.Find("getnoticelist.php"), 0);
  EXPECT_GE(f.transport.Find("updateevent.php"), 0);
  EXPECT_LT(f.transport.Find("rebornscore.php"), 0);  // malformed flag: stop
}

TEST_F(RedPacketDataTest, LimitedConditionsApplyEveryKey) {
  f.LogIn(test::LoginReply(1000, 5, "2026-12-23 09:00:00"));
  c.SendGetLimitedCondRequest();
  EXPECT_EQ(
      f.JsonTo("getlimitedcond.php"),
      R"({"appId":"com.test.ws","deviceId":"dev-1","sid":"S1","channel":"organic","campaign":"spring"})");
  // The reply mixes numbers, numeric text and flags in both forms, and leaves some entries
  // incomplete, to show what each gap turns into.
  ASSERT_TRUE(f.transport.ReplyTo("getlimitedcond.php", R"({"result":"success","bannerReplaceNative":"true",
      "watchBan":"false","watchCountLimit":"30","watchIntervalLimit":15,
      "adpWatchCountLimit":[{"adpId":"BUAds","count":10},{"adpId":"GDT"},{"adpId":"","count":3}],
      "adpWatchIntervalLimit":[{"adpId":"BUAds","interval":null}],
      "oneYuanScoreLimit":70000,"splash":"BUAds","adpList":["GDT","BUAds"],"adpList2":[],"adpList3":["BUAds"],
      "adpCode":[{"adpId":"GDT","appkey":"k1","idList":["r1","r2"],"id2":"","secret":"s"}],
      "systemLimit":[{"watchInterval":60},{"watchInterval":30,"cumulTime":600}],
      "advTriggerRate":"0.25","shareReward":true,"dailyRewardChange":"TRUE"})"));
  EXPECT_TRUE(c.IsLimitCond);
  EXPECT_TRUE(c.bannerReplaceNative);
  EXPECT_FALSE(c.isBanWatchAds);
  EXPECT_EQ(c.AdsTotalTimesEveryDay, 30);
  EXPECT_EQ(c.AdsTimeInterval, 15);
  // An entry without a count gets -1, an entry with an empty adpId is skipped, and the null
  // interval below also becomes -1.
  EXPECT_EQ(f.cash.countLimits, (std::map<std::string, int>{{"BUAds", 10}, {"GDT", -1}}));
  EXPECT_EQ(f.cash.intervalLimits, (std::map<std::string, int>{{"BUAds", -1}}));
  EXPECT_EQ(c.scoreLimit, 70000);
  auto& store = UserDefault::getInstance();
  EXPECT_EQ(store.getStringForKey("SplashAd"), "BUAds");
  EXPECT_EQ(c.GetAdsShowSort(), (std::vector<std::string>{"GDT", "BUAds"}));
  EXPECT_EQ(c.GetBannerShowSort(), (std::vector<std::string>{"GDT"}));  // empty list keeps the default
  EXPECT_EQ(c.GetNativeShowSort(), (std::vector<std::string>{"BUAds"}));
  EXPECT_EQ(store.getStringForKey("GDTAppkey"), "k1");
  // The ids of one network are stored under a single key, joined with "@", so an id must not
  // contain that character.
  EXPECT_EQ(store.getStringForKey("GDTReward"), "r1@r2");
  // id2 is empty in the reply, and no GDTBanner key is stored for it.
  EXPECT_FALSE(store.HasKey("GDTBanner"));
  EXPECT_EQ(store.getStringForKey("GDTSecret"), "s");
  EXPECT_EQ(f.cash.systemLimits.size(), 2u);
  // cumulTime is optional. The first limit came without it, the second has an interval of 30 and a
  // total of 600.
  EXPECT_EQ(f.cash.systemLimits[1], (std::pair<int, std::optional<int>>{30, 600}));
  EXPECT_EQ(f.cash.rates.first, 0.25);
  EXPECT_FALSE(f.cash.rates.second);
  EXPECT_TRUE(c.GetBirdShareState());
  // The reply does not mention this reward, so it stays off, unlike its two neighbours.
  EXPECT_FALSE(c.GetCrossBaseReward());
  EXPECT_TRUE(c.GetDailyRewardChange());
  EXPECT_EQ(DataManager::ServerTimeText(), "2026-12-23 09:00:00");
  EXPECT_EQ(f.views.signMarkers, 1);
}

// The refresh every 300 s follows the server's clock from the login on: past
// the server's midnight the day's videos start again, and the mirrored date
// is not wound back to the login time.
TEST_F(RedPacketDataTest, RefreshesFollowTheServersClockPastMidnight) {
  const std::string limits =
      R"({"result":"success","watchBan":"false","watchCountLimit":"20","watchIntervalLimit":15})";
  // Without a stored login date the count of watched videos starts at 0, whatever was stored
  // before.
  UserDefault::getInstance().DeleteKey("LastLoginTime");
  f.LogIn(test::LoginReply(1000, 5, "2026-12-23 23:50:00"));
  c.SendGetLimitedCondRequest();
  ASSERT_TRUE(f.transport.ReplyTo("getlimitedcond.php", limits));
  // Twenty reports reach the watchCountLimit of 20 from the reply.
  for (int i = 0; i < 20; ++i) c.UpdateAdsTimes("Admob");
  ASSERT_FALSE(c.IsCanWatchAds()) << "the day's videos are used up";

  struct Step {
    int minutes;  // device time since the login
    const char* serverNow;
    bool canWatch;
  };
  // Minutes count from the login at 23:50:00, not from the step before. Fifteen minutes give
  // 00:05:00 on the next day, which frees the videos. The third step shows that a later refresh on
  // the same day does not lock them again.
  const Step steps[] = {
      {5, "2026-12-23 23:55:00", false},
      {15, "2026-12-24 00:05:00", true},
      {20, "2026-12-24 00:10:00", true},
  };
  const std::int64_t loginMs = f.nowMs;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.serverNow);
    // Only the device time moves here. The reply holds no server time, so the date has to be
    // worked out from the login's server time plus the time passed since.
    f.nowMs = loginMs + step.minutes * 60'000LL;
    c.SendGetLimitedCondRequest();
    ASSERT_TRUE(f.transport.ReplyTo("getlimitedcond.php", limits));
    ASSERT_TRUE(DataManager::GetServerTime().has_value());
    EXPECT_EQ(DataManager::GetServerTime()->Format(), step.serverNow);
    EXPECT_EQ(c.IsCanWatchAds(), step.canWatch);
  }
  EXPECT_EQ(UserDefault::getInstance().getStringForKey("LastLoginTime"), "2026-12-24 00:10:00");
}

TEST_F(RedPacketDataTest, DailyVideoAllowance) {
  struct Case {
    std::string lastLogin;
    int stored;
    int expected;
  };
  // AdsLeftTimesEveryDay counts up from 0 as videos are watched. The stored value is kept only
  // when the last login was on the same calendar day: 23:59:59 the evening before already resets
  // it, and so does a missing or unreadable date.
  const std::vector<Case> cases = {
      {"", 5, 0},
      {"2026-12-23 01:00:00", 5, 5},
      {"2026-12-22 23:59:59", 5, 0},
      {"garbage", 5, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.lastLogin);
    auto& store = UserDefault::getInstance();
    store.setIntegerForKey("AdsLeftTimesEveryDay", k.stored);
    if (k.lastLogin.empty()) {
      store.DeleteKey("LastLoginTime");
    } else {
      store.setStringForKey("LastLoginTime", k.lastLogin);
    }
    c.InitAdsTimes("2026-12-23 09:00:00");
    EXPECT_EQ(c.AdsLeftTimesEveryDay, k.expected);
    EXPECT_EQ(store.getStringForKey("LastLoginTime"), "2026-12-23 09:00:00");
  }

  c.AdsTotalTimesEveryDay = 20;
  c.AdsLeftTimesEveryDay = 19;
  EXPECT_TRUE(c.IsCanWatchAds());
  // 19 becomes 20, which equals the daily total, so no further video is allowed.
  c.UpdateAdsTimes("BUAds");
  EXPECT_EQ(c.AdsLeftTimesEveryDay, 20);
  EXPECT_FALSE(c.IsCanWatchAds());
  // Reports past the limit leave the count at 20. BUAds and GDT each start their own cooldown even
  // so, while IronSource starts none.
  c.UpdateAdsTimes("GDT");
  c.UpdateAdsTimes("IronSource");
  EXPECT_EQ(c.AdsLeftTimesEveryDay, 20);
  EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("AdsLeftTimesEveryDay"), 20);
  EXPECT_EQ(f.cash.buffAdds,
            (std::vector<std::pair<int, int>>{{buffs::kBuadAdCooldown, 20}, {buffs::kGDTAdCooldown, 20}}));

  // -1 means that no cooldown is running. It is returned both when the buff is absent and when 0
  // seconds remain, so callers will not see 0.
  EXPECT_EQ(c.GetAdsTimeDown(), -1);
  f.cash.buffRemain[buffs::kAdCooldDownSeconds] = 0;
  EXPECT_EQ(c.GetAdsTimeDown(), -1);
  f.cash.buffRemain[buffs::kAdCooldDownSeconds] = 12;
  EXPECT_EQ(c.GetAdsTimeDown(), 12);
}

TEST_F(RedPacketDataTest, RebirthOpensItsViewWithTheGain) {
  f.LogIn();
  c.SendRebornRequest();
  // The gain arrives as text and is passed to the view as the number 800.
  ASSERT_TRUE(f.transport.ReplyTo("/rebornscore.php", R"({"result":"success","changeScoreList":["800"]})"));
  EXPECT_EQ(f.cash.levelPrize, (std::vector<int>{0, 1}));
  ASSERT_EQ(f.views.created.size(), 1u);
  EXPECT_EQ(f.views.created[0].first, views::kRedpacketReborn);
  EXPECT_EQ(f.views.created[0].second.Int("score"), 800);
  ASSERT_EQ(f.views.boxes.size(), 1u);
  EXPECT_EQ(f.views.boxes[0].fontSize, 24);
}

TEST(RedPacketLanguageTest, MoneyInTenThousands) {
  // Below 10000 the plain number is shown. From there it is divided by 10000 and cut to at most
  // two decimals, without trailing zeros: 12345 gives 1.23, 15000 gives 1.5 and 20000 gives 2.
  const std::vector<std::pair<long long, std::string>> cases = {{0, "0"},
                                                                {9999, "9999"},
                                                                {10000, "1ten thousand"},
                                                                {12345, "1.23ten thousand"},
                                                                {20000, "2ten thousand"},
                                                                {15000, "1.5ten thousand"}};
  for (const auto& [money, text] : cases) {
    SCOPED_TRACE(money);
    EXPECT_EQ(RedPacketLanguage::GetMoneToTenThousand(money), text);
  }
  EXPECT_FLOAT_EQ(RedPacketData::GetRMB(12345), 1.2345f);
  EXPECT_FLOAT_EQ(RedPacketData::GetRMB(300000), 30.0f);
}

TEST_F(RedPacketDataTest, TierChecksAndHeadImages) {
  // No login has taken place yet, so this check runs against the tiers the client holds before a
  // reply has set any.
  c.score = 400000;
  EXPECT_TRUE(c.CheckAPIsEnough(2));
  EXPECT_FALSE(c.CheckAPIsEnough(3));
  EXPECT_FALSE(c.CheckAPIsEnough(4));
  // A relative image path is put behind the server prefix, which is known once the login has gone
  // through. A full URL is returned unchanged.
  f.LogIn();
  EXPECT_EQ(c.GetHeadImgUrl("https://img/x.png"), "https://img/x.png");
  EXPECT_EQ(c.GetHeadImgUrl("head/1.png"), "http://eco.test/head/1.png");
}

TEST_F(RedPacketDataTest, PrizeTipsComeOnePerSecond) {
  c.ShowPrizeReward({"+0.10", "+0.25"});
  // The call only queues the tips. The first one is shown a second later and not at once, and each
  // further second shows the next.
  EXPECT_TRUE(f.views.moneyTips.empty());
  f.timed.Advance(1);
  EXPECT_EQ(f.views.moneyTips, (std::vector<std::string>{"+0.10"}));
  f.timed.Advance(1);
  EXPECT_EQ(f.views.moneyTips, (std::vector<std::string>{"+0.10", "+0.25"}));
}

TEST_F(RedPacketDataTest, WatchVideoReportCarriesTheClickAndActsOnTheReply) {
  f.LogIn();
  // The login may already have recorded events, and the check below compares the complete list.
  f.attribution.events.clear();
  // The click is remembered until the next watch report, which sends isClick as true and clears
  // it. The second report below therefore sends false.
  c.AdsRewardedClick();
  c.SendWatchVideoRequest("level_end", "BUAds");
  EXPECT_EQ(
      f.JsonTo("watchvideo.php"),
      R"({"appId":"com.test.ws","deviceId":"dev-1","sid":"S1","videoSrc":"level_end","isClick":true,"adpId":"BUAds"})");
  EXPECT_EQ(f.attribution.Names(), (std::vector<std::string>{"AdsRewardedClick"}));
  EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("watchAdsTimes"), 1);
  // The action may be a number or text. 3 shows the tip from the reply in a box, and 1, further
  // down, asks for the video buff data.
  ASSERT_TRUE(f.transport.ReplyTo("watchvideo.php",
                                  R"({"result":"success","action":"3","tip":"Come back tomorrow"})"));
  ASSERT_EQ(f.views.boxes.size(), 1u);
  EXPECT_EQ(f.views.boxes[0].text, "Come back tomorrow");
  EXPECT_EQ(f.views.boxes[0].fontSize, 24);

  c.SendWatchVideoRequest("level_end", "GDT");  // the click was used up
  EXPECT_NE(f.JsonTo("watchvideo.php").find(R"("isClick":false)"), std::string::npos);
  ASSERT_TRUE(f.transport.ReplyTo("watchvideo.php", R"({"result":"success","action":1})"));
  EXPECT_GE(f.transport.Find("getvideobuffdata.php"), 0);
}

TEST_F(RedPacketDataTest, WhatWaitsForTheWatchReportRunsOnceItsAnswerIsInWhateverItSays) {
  f.LogIn();
  struct Case {
    const char* name;
    std::function<void()> answer;
  };
  // The four ways a report can end: accepted, refused, unreadable and not answered at all. The
  // waiting step must run in each of them, or the game would hang after a video whose report
  // failed.
  const std::vector<Case> cases = {
      {"success", [&] { ASSERT_TRUE(f.transport.ReplyTo("watchvideo.php", R"({"result":"success","action":0})")); }},
      {"refused", [&] { ASSERT_TRUE(f.transport.ReplyTo("watchvideo.php", R"({"result":"fail"})")); }},
      {"malformed", [&] { ASSERT_TRUE(f.transport.ReplyTo("watchvideo.php", "not json")); }},
      {"no answer", [&] { f.transport.Fail(static_cast<std::size_t>(f.transport.Find("watchvideo.php"))); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    int ran = 0;
    c.SendWatchVideoRequest("level_end", "BUAds", [&] { ++ran; });
    EXPECT_EQ(ran, 0) << "not before the answer";
    k.answer();
    // Exactly one run: an error path that called the waiting step a second time would fail here.
    EXPECT_EQ(ran, 1);
  }
}

TEST_F(RedPacketDataTest, LateLoginEventReplyDoesNotMoveThePointsBack) {
  f.LogIn();
  c.SendLoginEvent();
  c.RefreshJifeng();
  // Index 0 is the login event and index 1 the points refresh. LogIn leaves no requests behind, so
  // these positions are reliable.
  ASSERT_EQ(f.transport.Count(), 2u);
  // The newer reply, with msgId 9, is delivered first. The late one carries msgId 8, so its 800
  // points are dropped.
  f.transport.Reply(1, R"({"result":"success","score":900,"msgId":9,"changeScoreList":[]})");
  f.transport.Reply(0, R"({"result":"success","score":800,"msgId":8})");
  EXPECT_EQ(c.GetAP(), 900);
  EXPECT_EQ(c.ScoreSessionIndex, 9);
}

TEST_F(RedPacketDataTest, AccountBindingAndAuthentication) {
  f.LogIn();
  int bound = 0;
  engine::ScopedConnection bind = c.wechatBindSuccess.Connect([&] { ++bound; });
  c.SendWechatBindRequest("u1", "小明", "http://h/1.png", "o1", nullptr);
  EXPECT_EQ(
      f.JsonTo("bindweixin.php"),
      R"({"appId":"com.test.ws","deviceId":"dev-1","sid":"S1","unionId":"u1","nickname":"\u5c0f\u660e",)"
      R"("headImgUrl":"http://h/1.png","openId":"o1"})");
  ASSERT_TRUE(f.transport.ReplyTo("bindweixin.php", R"({"result":"success"})"));
  EXPECT_EQ(bound, 1);
  EXPECT_EQ(f.views.closed, (std::vector<int>{views::kRedGuide}));
  c.SendWechatBindRequest("u1", "n", "h", "o1", nullptr);
  // A refused binding does not signal success, so the count stays at 1, but the guide view is
  // closed all the same.
  ASSERT_TRUE(f.transport.ReplyTo("bindweixin.php", R"({"result":"error","status":-3})"));
  EXPECT_EQ(bound, 1);
  EXPECT_EQ(f.views.closed.size(), 2u);

  struct Case {
    std::string reply;
    bool isAuth;
    int callbacks;
  };
  const std::vector<Case> cases = {
      {R"({"result":"success","isAuth":true})", true, 1},
      {R"({"result":"success","isAuth":"true"})", false, 0},  // must be a JSON boolean
      {R"({"result":"error","status":-5})", false, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.reply);
    // The rows share one client, so the result of the first row would otherwise make the later
    // ones look authenticated.
    c.isAuth = false;
    int callbacks = 0;
    c.SendCheckRequest("u1", [&] { ++callbacks; });
    // This query identifies the player by unionId alone: unlike the other session requests it
    // sends neither deviceId nor sid.
    EXPECT_EQ(f.JsonTo("queryauthentication.php"), R"({"appId":"com.test.ws","unionId":"u1"})");
    ASSERT_TRUE(f.transport.ReplyTo("queryauthentication.php", k.reply));
    EXPECT_EQ(c.isAuth, k.isAuth);
    EXPECT_EQ(callbacks, k.callbacks);
  }
}

}  // namespace
}  // namespace wsnet
