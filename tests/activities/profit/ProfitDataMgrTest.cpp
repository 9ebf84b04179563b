// The dividend data holder: parsing the replies and the questions the views ask.
#include <gtest/gtest.h>

#include <set>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "countdowns/BuffTimeMgr.h"
#include "countdowns/NTimerItem.h"
#include "activities/profit/ProfitDataMgr.h"
#include "storage/UserDefault.h"

namespace {

// Text that does not parse is reported as a failure and yields an empty reply, so the calling test
// carries on without reading an empty optional.
wsnet::ReplyDict Reply(const std::string& text) {
  auto dict = wsnet::ReplyDict::Parse(text);
  EXPECT_TRUE(dict.has_value()) << text;
  return dict.value_or(wsnet::ReplyDict());
}

// The manager is one shared instance, so it is reset on both sides of a test. The hooks count
// claims and finished spins and collect messages as "title/text"; the set installed before is kept
// and put back.
class ProfitDataMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProfitDataMgr::ResetInstance();
    previous = ProfitDataMgr::SetHooks(
        {[this] { ++claims; },
         [this] { ++afterSpins; },
         [this](const std::string& t, const std::string& m) { messages.push_back(t + "/" + m); },
         {}});
  }
  void TearDown() override {
    (void)ProfitDataMgr::SetHooks(previous);
    ProfitDataMgr::ResetInstance();
  }
  // Looks the instance up on each call, so a test that resets it midway continues with the current
  // one.
  ProfitDataMgr& Mgr() { return ProfitDataMgr::getInstance(); }

  ProfitDataMgr::Hooks previous;
  int claims = 0, afterSpins = 0;
  std::vector<std::string> messages;
};

TEST_F(ProfitDataMgrTest, CompoundingNeedsSixOfEachOfTheFiveKinds) {
  struct Case {
    const char* pieces;
    bool enough;
  };
  // The third case holds 4 x 9 = 36 pieces, more than the 30 of the first, yet fails because kind
  // 5 is absent. The empty list comes last and must also replace the counts before it.
  const Case cases[] = {
      {R"([{"type":1,"count":6},{"type":2,"count":6},{"type":3,"count":6},{"type":4,"count":6},{"type":5,"count":6}])",
       true},
      {R"([{"type":1,"count":6},{"type":2,"count":6},{"type":3,"count":6},{"type":4,"count":6},{"type":5,"count":5}])",
       false},
      {R"([{"type":1,"count":9},{"type":2,"count":9},{"type":3,"count":9},{"type":4,"count":9}])", false},
      {R"([])", false},
  };
  for (const auto& c : cases) {
    Mgr().AnalysisData(Reply(std::string(R"({"pieceList":)") + c.pieces + "}"));
    EXPECT_EQ(Mgr().IsCountEnough(), c.enough) << c.pieces;
  }
}

TEST_F(ProfitDataMgrTest, DataReplacesListsRaisesRefreshAndClaimsACompleteProgressOnce) {
  int refreshes = 0;
  auto connection = Mgr().ViewRefresh.Connect([&] { ++refreshes; });
  // Of the tickets, type 7 has a count left, type 1 has none and the last entry has no type.
  Mgr().AnalysisData(Reply(R"({"point":"3","amount":2.5,"progressPerSon":0.25,"activeProgress":0.75,
      "ticketList":[{"type":7,"amount":1,"count":1},{"type":1,"amount":10,"count":0},{"amount":5}]})"));
  EXPECT_EQ(Mgr().point, 3);  // numbers parsed from their text too
  // 1 / 0.25 = 4 invitations are needed in total, and 0.75 / 0.25 = 3 of them are made.
  EXPECT_EQ(Mgr().GetTotalNeedInvite(), 4);
  EXPECT_EQ(Mgr().GetMyInviteNum(), 3);
  EXPECT_TRUE(Mgr().CheckWithDrawIsEnough(7));
  EXPECT_FALSE(Mgr().CheckWithDrawIsEnough(1));
  // A type that is not in the list counts as not enough.
  EXPECT_FALSE(Mgr().CheckWithDrawIsEnough(8));
  EXPECT_EQ(claims, 0);
  Mgr().AnalysisData(Reply(R"({"activeProgress":1,"ticketList":[]})"));
  EXPECT_EQ(claims, 1);
  EXPECT_FALSE(Mgr().CheckWithDrawIsEnough(7));
  // This reply carries the claimed flag and no progress; the claim made for the full progress must
  // not be repeated.
  Mgr().AnalysisData(Reply(R"({"isPointClaimed":true})"));
  EXPECT_EQ(claims, 1);
  // One refresh for each of the three replies, whether or not it brought lists.
  EXPECT_EQ(refreshes, 3);
  EXPECT_DOUBLE_EQ(Mgr().amount, 2.5);  // a reply without the key keeps the value
}

TEST_F(ProfitDataMgrTest, PerMinuteGainsAreComputedOnceAndRounded) {
  Mgr().gainsPerPoint = 14.4f;
  EXPECT_FLOAT_EQ(Mgr().GetPerMinuteGains(), 0.01f);
  Mgr().gainsPerPoint = 1000;
  EXPECT_FLOAT_EQ(Mgr().GetPerMinuteGains(), 0.01f);  // kept for the run
  ProfitDataMgr::ResetInstance();
  Mgr().gainsPerPoint = 1;
  EXPECT_FLOAT_EQ(Mgr().GetPerMinuteGains(), 0.0f);
  Mgr().gainsPerPoint = 14.4f;
  // A computed zero is kept as well: 14.4 gave 0.01 on the earlier instance, but here the 0
  // rounded from 1 stands. Zero therefore cannot serve as the mark for "not yet computed".
  EXPECT_FLOAT_EQ(Mgr().GetPerMinuteGains(), 0.0f);
}

TEST_F(ProfitDataMgrTest, RankingKeepsOneCopyPerTypeAndMissingOwnRankReads999) {
  // The reply has no myRanking, and its last entry has no ranking. That entry is dropped, while
  // the second one stays without a player id or nickname, which leaves two.
  Mgr().AnalysisRank(Reply(R"({"myScore":4,"rankingList":[
      {"ranking":1,"playerId":8,"score":9,"nickname":"ann"},{"ranking":2,"score":4},{"score":1}]})"),
                     1);
  ASSERT_TRUE(Mgr().GetRankItem(1).has_value());
  EXPECT_EQ(Mgr().GetRankItem(1)->nickname, "ann");
  // The entry has no lv key; 30 is the value it reads as then.
  EXPECT_EQ(Mgr().GetRankItem(1)->lv, 30);
  EXPECT_FALSE(Mgr().GetRankItem(3).has_value());
  EXPECT_EQ(Mgr().GetMyRank().ranking, 999);
  EXPECT_EQ(Mgr().GetMyRank().score, 4);
  Mgr().AnalysisRank(Reply(R"({"myRanking":5,"myScore":7,"rankingList":[]})"), 2);
  EXPECT_EQ(Mgr().GetMyScore(1), 4);
  EXPECT_EQ(Mgr().GetMyScore(2), 7);
  EXPECT_EQ(Mgr().GetMyScore(3), 0);
  EXPECT_EQ(Mgr().rankListDic.at(1).size(), 2u);
  // rankList follows the latest reply, here an empty one, while rankListDic still holds the two
  // entries loaded for type 1.
  EXPECT_TRUE(Mgr().rankList.empty());
}

TEST_F(ProfitDataMgrTest, WheelDataUnlocksByInvitationsAndSpinsReportTheirOutcome) {
  EXPECT_FALSE(Mgr().AnalysisWheelData(Reply(R"({"prizeList":[]})")));  // required lists missing
  // The value before any reply has been accepted; dailySonCount in the next one sets it to 1.
  EXPECT_EQ(Mgr().invitNum, 2);
  ASSERT_TRUE(Mgr().AnalysisWheelData(Reply(R"({"bonusWheelEnabled":true,
      "prizeList":[[{"prizeId":11,"descr":"30分钟","prize":{"cate":1,"count":30}},{"descr":"no id"}],
                   [{"prizeId":21,"descr":"谢谢","prize":{"cate":6}}]],
      "sonCountList":[{"type":1,"count":1},{"type":2,"count":3},{"type":2,"count":9}],
      "usableCountList":[{"type":1,"count":1},{"type":2,"count":0}],"dailySonCount":1})")));
  EXPECT_EQ(Mgr().invitNum, 1);
  EXPECT_EQ(Mgr().GetWheelCount(WheelEnum::Wheel2), 3);  // the first entry per type
  EXPECT_LT(Mgr().invitNum, Mgr().GetWheelCount(WheelEnum::Wheel2));
  EXPECT_GT(Mgr().GetWheelCount(WheelEnum::Wheel4), 1000);  // an unlisted wheel never unlocks
  // Wheel 1 has the one invitation it needs and one usable spin; wheel 2 has one of three
  // invitations and no spin.
  EXPECT_TRUE(Mgr().IsCountEnough(WheelEnum::Wheel1));
  EXPECT_FALSE(Mgr().IsCountEnough(WheelEnum::Wheel2));
  ASSERT_EQ(Mgr().prizeList.at(1).size(), 1u);
  EXPECT_EQ(Mgr().allPrize.at(11).prizeCount, 30);
  // allPrize finds prizes of both groups by id. Prize 21 was sent without a count and is still
  // kept.
  EXPECT_EQ(Mgr().allPrize.at(21).prizeCate, 6);
  EXPECT_EQ(Mgr().refreshType, 1);

  Mgr().AnalysisWheelPlayData(Reply(R"({"retCode":1})"));
  EXPECT_FALSE(Mgr().IsSuccess);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], LocalizeUtil::GetText("profit_notice_title") + "/" + LocalizeUtil::GetText("profit_spin_failed"));
  Mgr().AnalysisWheelPlayData(Reply(R"({"retCode":0,"type":1,"usableCount":0,"prizeId":11})"));
  EXPECT_TRUE(Mgr().IsSuccess);
  EXPECT_EQ(Mgr().prizeId, 11);
  // Two play replies have come in by now, one refused and one accepted, and the hook has run once.
  EXPECT_EQ(afterSpins, 1);
  EXPECT_EQ(Mgr().refreshType, 2);
}

TEST_F(ProfitDataMgrTest, BuffSetsTheCountdownFromTheServerAndAccruesPerFiveSeconds) {
  // The process id in the name keeps test programs running at the same time out of each other's
  // folder.
  const auto dir = std::filesystem::temp_directory_path() / ("profit-buff-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Stored values, timers and the countdown instance outlive a single test, so they are cleared
  // before the first reply is read.
  UserDefault::UseMemoryStore();
  NTimerItem::DestroyAll();
  BuffTimeMgr::SetSaveDirectory(dir.string());
  BuffTimeMgr::ResetInstance();
  Mgr().AnalysisWheelBuffData(Reply(R"({"isInBuff":false,"remaining":0,"incrAmount":0.01})"));
  EXPECT_EQ(Mgr().GetWheelBuffTime(), 0);
  Mgr().AnalysisWheelBuffData(
      Reply(R"({"isInBuff":true,"beginTime":1000,"endTime":2800,"remaining":1700,"incrAmount":0.01})"));
  EXPECT_EQ(Mgr().GetWheelBuffTime(), 1700);
  // The buff lasts 2800 - 1000 = 1800 s and 1700 s remain, hence the 100 s; 20 x 0.01 = 0.2.
  EXPECT_NEAR(Mgr().curAssistantPoints, 0.2, 1e-6);  // 100 s run: 20 steps of five seconds
  // A second reply replaces the countdown, it does not add to it.
  Mgr().AnalysisWheelBuffData(
      Reply(R"({"isInBuff":true,"beginTime":1000,"endTime":2800,"remaining":1600,"incrAmount":0.01})"));
  EXPECT_EQ(Mgr().GetWheelBuffTime(), 1600);
  // With 1600 s remaining, 200 s have run: 40 steps of 0.01 make the 0.4. The 12 s below hold two
  // whole steps and add 0.02.
  EXPECT_NEAR(Mgr().GetProfitAssMoney(4), 0.4, 1e-6);  // under five seconds adds nothing
  EXPECT_NEAR(Mgr().GetProfitAssMoney(12), 0.42, 1e-6);
  // A fraction of a cent tells rounding up from rounding to nearest, which would give 0.42.
  Mgr().curAssistantPoints = 0.421f;
  EXPECT_NEAR(Mgr().GetProfitAssMoney(0), 0.43, 1e-6);  // rounded up to cents
  NTimerItem::DestroyAll();
  BuffTimeMgr::ResetInstance();
  std::filesystem::remove_all(dir);
}

TEST(ProfitNamesTest, EachWheelHasItsOwnNameAndAnUnknownOneIsTheBasic) {
  ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
  LocalizeUtil::Reload();
  std::set<std::string> names;
  for (int wheel = 1; wheel <= 4; ++wheel) {
    const std::string name = WheelDisplayName(wheel);
    // A result that begins with profit_wheel_name_ is a text key and not a wording, so it counts
    // as a missing text.
    EXPECT_FALSE(name.empty() || name.rfind("profit_wheel_name_", 0) == 0) << wheel << ": " << name;
    names.insert(name);
  }
  // The set merges equal names, so four entries mean that no two wheels share one.
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(WheelDisplayName(9), WheelDisplayName(1));
}

}  // namespace

#include "activities/profit/ProfitWheelSpin.h"

namespace {

// Runs the spin with a step every 0.05 s; the intervals of the steps made and where it stopped.
struct SpinRun {
  // intervals holds the wait before each step; stoppedAt stays -1 when the spin never stops.
  std::vector<float> intervals;
  int stoppedAt = -1;
  int steps = 0;
};

SpinRun RunSpin(int cells, int answerAfterSteps, int target) {
  ProfitWheelSpin spin;
  SpinRun run;
  // The clock starts at 100, so the spin has to measure time from Start and not from zero.
  double now = 100;
  spin.Start(now, cells);
  for (int frame = 0; frame < 4000 && spin.Spinning(); ++frame, now += 0.05) {
    // Read before Tick, because the tick that makes a step may also set the interval for the next
    // one.
    const float before = spin.timeInterval;
    const int cell = spin.CurSelectedIndex;
    const bool stopped = spin.Tick(now);
    // A stop is counted even if the cell did not change in that tick.
    if (spin.CurSelectedIndex != cell || stopped) {
      run.intervals.push_back(before);
      ++run.steps;
      if (run.steps == answerAfterSteps) spin.Answer(target);
    }
    if (stopped) run.stoppedAt = spin.CurSelectedIndex;
  }
  return run;
}

TEST(ProfitWheelSpinTest, SpeedsUpSlowsDownAndStopsOnTheServersCell) {
  struct Case {
    int cells, answerAfter, target;
  };
  // Answers come early (after 1 or 2 steps) and late (after 20 or 60), and the targets include the
  // first and the last cell.
  const Case cases[] = {{8, 1, 3}, {8, 20, 0}, {6, 2, 5}, {8, 60, 7}};
  for (const auto& c : cases) {
    const auto run = RunSpin(c.cells, c.answerAfter, c.target);
    EXPECT_EQ(run.stoppedAt, c.target) << c.cells << "/" << c.target;
    // Eight steps from 0.8 to 0.1, one more at 0.1 and five from 0.2 to 0.6 make 14, so index 13
    // is the first at 0.6. The wheel keeps that pace until it stops.
    ASSERT_GE(run.intervals.size(), 14u);
    // 0.8 down to 0.1 (eight steps), one more at 0.1, then up to 0.6.
    EXPECT_NEAR(run.intervals[0], 0.8f, 1e-4);
    EXPECT_NEAR(run.intervals[7], 0.1f, 1e-4);
    EXPECT_NEAR(run.intervals[8], 0.1f, 1e-4);
    EXPECT_NEAR(run.intervals[13], 0.6f, 1e-4);
    EXPECT_NEAR(run.intervals.back(), 0.6f, 1e-4);
  }
}

TEST(ProfitWheelSpinTest, WithoutAnAnswerItKeepsTurningUntilStopped) {
  ProfitWheelSpin spin;
  spin.Start(0, 8);
  // The speeding up and slowing down take about 3.6 + 0.1 + 2.0 = 5.7 s, so 60 s reach far into
  // the steady pace, where the wheel waits for its answer.
  for (double t = 0; t < 60; t += 0.05) EXPECT_FALSE(spin.Tick(t));
  EXPECT_TRUE(spin.Spinning());
  spin.Stop();
  EXPECT_FALSE(spin.Spinning());
}

}  // namespace
