/*
 * Exercises ScratchCardData, whose state is static and therefore shared by the tests, so the
 * fixture resets it before and after each one. Data enters as JSON text built by DataReply, either
 * straight through the parsing calls or as a reply of the fake transport. The tests then read the
 * result back through the getters. Handlers for showing a card or a money tip are swapped for
 * recorders and put back at the end.
 */
#include <gtest/gtest.h>

#include "config/LocalizeUtil.h"
#include "activities/scratch/ScratchCardData.h"
#include "tests/net/support/FakeClient.h"

namespace {

using wsnet::ReplyDict;

// A scratch-data reply with rounds at the given hours; `running` is the
// index of the running round (-1: none); every round has 3 cards of kind 1 left.
std::string DataReply(const std::vector<int>& hours, int running, const std::string& extra = "") {
  std::string list;
  for (std::size_t i = 0; i < hours.size(); ++i) {
    if (!list.empty()) list += ",";
    // One count is sent as the string "5" and the other as the number 2, so the parser has to
    // accept both forms.
    list += R"({"scratchId":)" + std::to_string(100 + i) + R"(,"beginHour":)" + std::to_string(hours[i]) +
            R"(,"intervalHour":2,"status":)" + (static_cast<int>(i) == running ? "1" : "0") +
            R"(,"cardCountList":[{"type":1,"count":"5","leftCount":3},{"type":2,"count":2,"leftCount":0}]})";
  }
  return R"({"result":"success","scratchEnabled":true,"amount":2.5,"scratchCount":1,"dailyScratchCount":20,)"
         R"("scratchList":[)" + list + "]" + extra + "}";
}

class ScratchCardDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScratchCardData::Reset();
    net.LogIn();
  }
  void TearDown() override { ScratchCardData::Reset(); }
  void Load(const std::vector<int>& hours, int running) {
    // A failed ASSERT leaves only this helper, and the calling test goes on with the state it had.
    ASSERT_TRUE(ScratchCardData::AnalysisData(*ReplyDict::Parse(DataReply(hours, running)), false));
  }
  wsnet::test::FakeClient net;
};

TEST_F(ScratchCardDataTest, ScheduleRowsMarkTheNextAndTheWaitingRounds) {
  struct Case {
    int running;
    // One flag per round. Next marks a single round, while wait marks each round still to come:
    // with round 0 running, round 1 is next and rounds 1 and 2 both wait.
    std::vector<bool> next, wait;
  };
  const Case cases[] = {
      {2, {true, false, false}, {true, false, false}},  // the last runs: tomorrow's first is next, alone
      {0, {false, true, false}, {false, true, true}},
      {-1, {false, false, false}, {false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.running);
    Load({8, 12, 20}, c.running);
    const auto& rows = ScratchCardData::GetScratchItemList();
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(rows[i].isNext, c.next[i]) << i;
      EXPECT_EQ(rows[i].isWait, c.wait[i]) << i;
      EXPECT_EQ(rows[i].isRun, static_cast<int>(i) == c.running) << i;
    }
    EXPECT_EQ(rows[0].timeStr, "08:00:00");
    // Both card kinds are added up: 5 + 2 = 7 cards sent out and 3 + 0 = 3 left.
    EXPECT_EQ(rows[0].sendNum, 7);
    EXPECT_EQ(rows[0].loseNum, 3);
  }
}

TEST_F(ScratchCardDataTest, NextRoundCountdownWrapsToTomorrow) {
  Load({8, 12, 20}, -1);
  struct Case {
    // Both are in seconds. At 21:00 no round is left today, so the wait runs to 08:00 tomorrow: 3
    // + 8 = 11 hours. A round that begins exactly now gives 0, and one second later the count goes
    // to the 20:00 round.
    int now, expected;
  };
  for (const Case& c : {Case{21 * 3600, 11 * 3600}, Case{12 * 3600, 0}, Case{7 * 3600 + 59 * 60, 60},
                        Case{12 * 3600 + 1, 8 * 3600 - 1}}) {
    EXPECT_EQ(ScratchCardData::GetNextRoundTime(c.now), c.expected) << c.now;
  }
  ScratchCardData::Reset();
  // With no rounds loaded the answer is a fixed 172800 seconds, two full days, longer than a wait
  // for a daily round can be.
  EXPECT_EQ(ScratchCardData::GetNextRoundTime(3600), 172800);
}

TEST_F(ScratchCardDataTest, CardsCanBeOpenedOnlyFromTheRunningRoundWithStock) {
  Load({8, 12}, 1);
  EXPECT_EQ(ScratchCardData::GetCurScratchID(), 101);
  EXPECT_TRUE(ScratchCardData::CheckRemainTimes(1));
  EXPECT_FALSE(ScratchCardData::CheckRemainTimes(2));  // sold out
  // Kind 0 is not in the card list at all and is refused just like a sold-out kind.
  EXPECT_FALSE(ScratchCardData::CheckRemainTimes(0));
  Load({8, 12}, -1);
  EXPECT_EQ(ScratchCardData::GetCurScratchID(), -1);
  // Kind 1 still has 3 cards, but stock counts for nothing while no round runs.
  EXPECT_FALSE(ScratchCardData::CheckRemainTimes(1));
}

TEST_F(ScratchCardDataTest, IncompleteDataChangesNothing) {
  Load({8}, 0);
  // In turn: the round list is missing, the counters are missing, and a round lacks its own
  // fields. A rejected reply must leave round 100 in place, so a half-read reply never replaces
  // good data.
  for (const char* reply : {R"({"result":"success","scratchCount":1,"dailyScratchCount":2})",
                            R"({"result":"success","scratchList":[]})",
                            R"({"result":"success","scratchCount":1,"dailyScratchCount":2,"scratchList":[{"scratchId":1}]})"}) {
    EXPECT_FALSE(ScratchCardData::AnalysisData(*ReplyDict::Parse(reply), false)) << reply;
    EXPECT_EQ(ScratchCardData::GetCurScratchID(), 100) << reply;
  }
  EXPECT_FLOAT_EQ(ScratchCardData::GetMoneyAmount(), 2.5f);
}

TEST_F(ScratchCardDataTest, TheCardLockIsReleasedByEveryReplyAndByItsTimeOut) {
  Load({8}, 0);
  struct Case {
    const char* name;
    std::function<void()> answer;
  };
  const Case cases[] = {
      {"success", [&] { net.transport.ReplyTo("scratchcard.php", DataReply({8}, 0, R"(,"cate":0,"count":100)")); }},
      {"refusal", [&] { net.transport.ReplyTo("scratchcard.php", R"({"result":"error","status":-5,"retMsg":"No cards"})"); }},
      {"not JSON", [&] { net.transport.ReplyTo("scratchcard.php", "<html>"); }},
      {"transport failure", [&] { net.transport.Fail(net.transport.Find("scratchcard.php")); }},
      {"no reply", [&] { net.nowMs += ScratchCardData::kCardLockSeconds * 1000 + 1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the requests of the case before, so that the count and the answer below concern this
    // case's request alone.
    net.transport.Clear();
    ScratchCardData::SendScratchCardRequest(100, 1);
    ScratchCardData::SendScratchCardRequest(100, 1);  // dropped: the first is in flight
    int sent = 0;
    // Counts by the end of the address, because other requests in the transport must not add to
    // the sum.
    for (std::size_t i = 0; i < net.transport.Count(); ++i) sent += net.transport.At(i).url.ends_with("scratchcard.php");
    EXPECT_EQ(sent, 1);
    EXPECT_TRUE(ScratchCardData::IsCardLocked());
    c.answer();
    EXPECT_FALSE(ScratchCardData::IsCardLocked());
  }
}

TEST_F(ScratchCardDataTest, ACardReplyOpensTheCardOnlyWithAPrizeItCanShow) {
  Load({8}, 0);
  std::vector<ReplyDict> shown;
  // The setter returns the handler it replaces. It is put back at the end because this lambda
  // refers to a local vector.
  const auto previous = ScratchCardData::SetShowCard([&](const ReplyDict& p) { shown.push_back(p); });
  ScratchCardData::OnScratchCard(DataReply({8}, 0, R"(,"cate":3,"count":150)"), 100, 2);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Int("cate"), 3);
  EXPECT_EQ(shown[0].Int("count"), 150);
  // The reply carries neither kind nor round at its top level; these two come from the arguments
  // 100 and 2 of the call.
  EXPECT_EQ(shown[0].Int("type"), 2);
  EXPECT_EQ(shown[0].Int("scratchId"), 100);
  ScratchCardData::OnScratchCard(DataReply({8}, 0), 100, 2);  // no prize: rounds only
  ScratchCardData::OnScratchCard(DataReply({8}, 0, R"(,"cate":7,"count":1)"), 100, 2);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_FALSE(net.views.boxes.empty());  // the unknown prize says so
  ScratchCardData::SetShowCard(previous);
}

TEST_F(ScratchCardDataTest, CashUpdatesReportTheFirstGainAndRankingsKeepTheirType) {
  std::vector<float> tips;
  const auto previous = ScratchCardData::SetShowMoneyTip([&](float y) { tips.push_back(y); });
  // The first positive entry counts, not the largest or the last: 0, 1.5, 2 gives 1.5.
  EXPECT_FLOAT_EQ(ScratchCardData::UpdateScore(3.5f, 4, {0.0f, 1.5f, 2.0f}, true), 1.5f);
  EXPECT_FLOAT_EQ(ScratchCardData::GetMoneyAmount(), 3.5f);
  // A list without a gain returns -1 and shows no tip, which is why tips still holds one entry
  // below.
  EXPECT_FLOAT_EQ(ScratchCardData::UpdateScore(2.5f, 5, {-1.0f}, true), -1.0f);
  EXPECT_EQ(tips, (std::vector<float>{1.5f}));
  ScratchCardData::SetShowMoneyTip(previous);

  ScratchCardData::OnRanking(R"({"result":"success","rankingType":3,"myRanking":2,"myScore":40,"rankingList":[)"
                             R"({"ranking":1,"score":90,"nickname":"A","headImgUrl":""},)"
                             R"({"ranking":2,"score":"40","nickname":"B"},{"ranking":11,"score":1},{"score":5}]})");
  const auto& today = ScratchCardData::GetScratchRankData(RANKINGTYPE_SCRATCH_TODAY);
  // Four entries go in and three stay, since the last has no ranking. The score "40" sent as a
  // string is read as a number.
  ASSERT_EQ(today.size(), 3u);
  EXPECT_EQ(today[0].money, LocalizeUtil::GetText("scratch_amount_yuan", "100"));
  EXPECT_EQ(today[1].money, LocalizeUtil::GetText("scratch_amount_yuan", "10"));
  EXPECT_EQ(today[1].firecracker, 40);
  // Rank 11 keeps its row but gets the no-prize text.
  EXPECT_EQ(today[2].money, LocalizeUtil::GetText("scratch_rank_no_prize"));
  EXPECT_EQ(ScratchCardData::GetMyRanking(RANKINGTYPE_SCRATCH_TODAY), 2);
  EXPECT_TRUE(ScratchCardData::GetScratchRankData(RANKINGTYPE_SCRATCH_YESTODAY).empty());
}

TEST_F(ScratchCardDataTest, ScratchNoticesGoToTheTickerAndTheRestStays) {
  std::vector<ReplyDict> records;
  for (const char* r : {R"({"title":"获得刮卡","content":"A won 5"})", R"({"title":"task","content":"x"})",
                        R"({"title":"获得刮卡","content":"B won 1"})"})
    records.push_back(*ReplyDict::Parse(r));
  // Records are split by title. Matching ones hand their content to the ticker list in arrival
  // order, and the others are returned to the caller.
  const auto rest = ScratchCardData::FilterStratch(records);
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(rest[0].String("title"), "task");
  EXPECT_EQ(ScratchCardData::GetHorseList(), (std::vector<std::string>{"A won 5", "B won 1"}));
}

}  // namespace
