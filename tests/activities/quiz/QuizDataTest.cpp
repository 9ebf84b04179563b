/*
 * Drives the quiz's data holder through a fake server client and checks what it keeps. Requests
 * leave through QuizData, canned JSON comes back through the fake transport or straight into a
 * handler, and the stored records are read afterwards. QuizData is reached through static calls
 * and keeps its state between them, so the fixture resets it on both sides of a test and logs the
 * client in first. The replies mix bare and quoted numbers, and both forms have to end up as the
 * same integers.
 */
#include <gtest/gtest.h>

#include "activities/quiz/QuizData.h"
#include "tests/net/support/FakeClient.h"

namespace {

// The numbers argument is pasted in as raw JSON, so a caller can hand over a broken list or a bare
// 5 as easily as an array. The result field must stay first: the submission test cuts exactly that
// prefix off.
std::string QuizReply(const std::string& numbers, const std::string& pending = "false") {
  return R"({"result":"success","requestSettlePreGuess":")" + pending +
         R"(","activityId":"12","beginTime":"2026-12-23 20:00:00","endTime":"2026-12-24 19:50:00",)"
         R"("activityStatus":1,"prize":"100150","countLimit":5,"allPlayersGuessCount":3,)"
         R"("cumulAllPlayersRotateCount":40,"numberDistriCountList":[0,"2",1],"numberList":)" +
         numbers + "}";
}

class QuizDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QuizData::Reset();
    net.LogIn();
  }
  void TearDown() override { QuizData::Reset(); }
  wsnet::test::FakeClient net;
};

TEST_F(QuizDataTest, QuizDataFillsTheTermAndCountsTheSubmissionsLeft) {
  QuizData::SendGetQuizRequest();
  ASSERT_NE(net.transport.Find("getguessdata.php"), -1);
  ASSERT_TRUE(net.transport.ReplyTo("getguessdata.php", QuizReply("[4100,\"4200\"]")));
  const auto& q = QuizData::GetQuizData();
  EXPECT_EQ(q.activityId, 12);
  EXPECT_EQ(q.prize, 100150);
  EXPECT_EQ(q.endTime, "2026-12-24 19:50:00");
  EXPECT_EQ(q.numberDistriCountList, (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(q.numberList, (std::vector<int>{4100, 4200}));
  // The limit of 5 less the two numbers already submitted leaves 3.
  EXPECT_EQ(QuizData::GetLimitCount(), 3);
  EXPECT_EQ(QuizData::GetAllPlayerQuizTimes(), 40);
  EXPECT_FALSE(QuizData::RequestSettlePreGuess());

  // Five numbers of five: none left.
  ASSERT_TRUE(QuizData::UpdateQuizData(*wsnet::ReplyDict::Parse(QuizReply("[1,2,3,4,5]"))));
  EXPECT_EQ(QuizData::GetLimitCount(), 0);
}

TEST_F(QuizDataTest, IncompleteRepliesChangeNothing) {
  ASSERT_TRUE(QuizData::UpdateQuizData(*wsnet::ReplyDict::Parse(QuizReply("[7]"))));
  struct Case {
    const char* name;
    std::string reply;
  };
  const Case cases[] = {
      {"no term number", R"({"result":"success","requestSettlePreGuess":"false","prize":1})"},
      {"a number that is not one", QuizReply("[1,\"x\"]")},
      {"own numbers not a list", QuizReply("5")},
      {"no settlement flag", R"({"result":"success","activityId":3})"},
  };
  // Each reply breaks at another field, and the last one carries activityId 3. The 7 and the 12
  // stored before must both survive, so a handler may not store one field until the whole reply
  // has been read.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QuizData::OnQuizData(c.reply);
    EXPECT_EQ(QuizData::GetQuizData().numberList, (std::vector<int>{7}));
    EXPECT_EQ(QuizData::GetQuizData().activityId, 12);
  }
}

TEST_F(QuizDataTest, SettlementIsAskedOnlyWhileTheServerSaysSoAndShownOnce) {
  // After the reset no settlement is pending, so the call must leave nothing in the transport;
  // Find gives -1 for that.
  QuizData::SendSettlepreguessRequest();
  EXPECT_EQ(net.transport.Find("settlepreguess.php"), -1) << "the server did not ask for it";
  // The flag travels as text, and the capitalised form has to count as true too.
  QuizData::OnQuizData(QuizReply("[]", "True"));
  ASSERT_TRUE(QuizData::RequestSettlePreGuess());
  int shown = 0;
  engine::ScopedConnection c = QuizData::SettleRefresh.Connect([&] { ++shown; });
  QuizData::SendSettlepreguessRequest();
  ASSERT_TRUE(net.transport.ReplyTo(
      "settlepreguess.php",
      R"({"result":"success","activityId":11,"beginTime":"b","endTime":"e","guessNumber":"1533","prize":100150,)"
      R"("playerId":7,"guessCount":1,"nickname":"Ann","headImgUrl":"","preNumberList":[1600]})"));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(QuizData::GetQuizSettlepre().guessNumber, 1533);
  EXPECT_EQ(QuizData::GetQuizSettlepre().preNumberList, (std::vector<int>{1600}));
  // The first request left the transport when it was answered, so -1 here means that no second one
  // was made: the settlement reply ends the pending state.
  QuizData::SendSettlepreguessRequest();
  EXPECT_EQ(net.transport.Find("settlepreguess.php"), -1) << "already shown";
}

TEST_F(QuizDataTest, AcceptedSubmissionAppliesTheServersBalance) {
  QuizData::SendSubmitNumberRequest(427);
  EXPECT_NE(net.JsonTo("submitnumber.php").find(R"("number":427)"), std::string::npos);
  // The reply is a whole term reply with the balance fields put in front. The helper's opening
  // brace and result field are cut off so that the two pieces join into one JSON object.
  ASSERT_TRUE(net.transport.ReplyTo(
      "submitnumber.php", R"({"result":"success","score":900,"msgId":6,"changeScoreList":[-100],)" +
                              QuizReply("[427]").substr(std::string(R"({"result":"success",)").size())));
  EXPECT_EQ(net.client->GetAP(), 900);
  EXPECT_EQ(QuizData::GetQuizData().numberList, (std::vector<int>{427}));
}

TEST_F(QuizDataTest, OwnHistoryStopsTheBusyIndicatorEvenWhenRefusedAndKeepsItsTotalsAtZero) {
  // Counted from here, so that anything the login did to the indicator does not matter.
  const int hiddenBefore = net.views.busyHidden;
  QuizData::SendGetHistoryRequest(true);
  EXPECT_NE(net.JsonTo("getguesswinningrecord.php").find(R"("isSelf":true)"), std::string::npos);
  ASSERT_TRUE(net.transport.ReplyTo("getguesswinningrecord.php",
                                    R"({"result":"success","totalPrize":9,"recordList":[)"
                                    R"({"activityId":3,"guessNumber":4120,"prize":100000}]})"));
  EXPECT_EQ(net.views.busyHidden, hiddenBefore + 1);
  ASSERT_EQ(QuizData::GetMyHistoryData().recordList.size(), 1u);
  EXPECT_EQ(QuizData::GetMyHistoryData().recordList[0].guessNumber, 4120);
  // The reply says 9, but the total is not taken over for the own list.
  EXPECT_EQ(QuizData::GetMyHistoryData().totalPrize, 0);
  QuizData::SendGetHistoryRequest(true);
  // A refusal still has to hide the indicator, while the record stored by the earlier reply stays.
  ASSERT_TRUE(net.transport.ReplyTo("getguesswinningrecord.php", R"({"result":"error","status":-7})"));
  EXPECT_EQ(net.views.busyHidden, hiddenBefore + 2);
  EXPECT_EQ(QuizData::GetMyHistoryData().recordList.size(), 1u);
}

}  // namespace
