/*
 * Feeds canned server replies through a fake client into the two sign-in data singletons and
 * checks what they keep. A test sends a request, answers it by script name, then reads back the
 * slots or tasks, the player's points and the count of refresh calls. The singletons outlive each
 * test, so the fixture clears them before and after. Within a test the steps build on each other:
 * later checks rely on the state that earlier replies left behind.
 */
#include <gtest/gtest.h>

#include "activities/sign/CashSignData.h"
#include "activities/sign/SignData.h"
#include "tests/net/support/FakeClient.h"

namespace {

// Builds one timed slot as JSON. The begin hour follows from the id, so slot 1 runs from 6 and
// slot 2 from 12, six hours each.
std::string Slot(int id, int status, int prize = 500, int rep = 300) {
  return R"({"signId":)" + std::to_string(id) + R"(,"beginHour":)" + std::to_string(id * 6) +
         R"(,"intervalHour":6,"prize":)" + std::to_string(prize) + R"(,"repPrize":)" + std::to_string(rep) +
         R"(,"status":)" + std::to_string(status) + "}";
}

// Builds one complete cash task of three days. The broken entries further down leave out some of
// these fields.
std::string CashTask(int id, int finished, int status) {
  return R"({"signId":)" + std::to_string(id) + R"(,"signCount":3,"finishSignCount":)" + std::to_string(finished) +
         R"(,"sonCount":0,"finishSonCount":0,"showCount":1,"status":)" + std::to_string(status) +
         R"(,"prize":{"type":1,"score":10000,"amount":1.5}})";
}

class SignDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sign.Clear();
    cash.Clear();
    net.LogIn();
    sign.SetRefreshListener([this] { ++refreshes; });
  }
  // The listener captures this fixture, so it must be removed before the fixture goes away, or the
  // singleton would keep a dangling pointer.
  void TearDown() override {
    sign.SetRefreshListener({});
    sign.Clear();
    cash.Clear();
  }
  SignData& sign = SignData::Instance();
  CashSignData& cash = CashSignData::Instance();
  wsnet::test::FakeClient net;
  int refreshes = 0;
};

// Slot 2 comes before slot 1 in the reply to show that the order is the server's and not sorted by
// id.
TEST_F(SignDataTest, DataRepliesRebuildTheSlotsInReplyOrder) {
  sign.SendSignDataRequest(false);
  ASSERT_TRUE(net.transport.ReplyTo("getsigndata.php",
                                    R"({"result":"success","signList":[)" + Slot(2, 0) + "," + Slot(1, 1) + "]}"));
  ASSERT_EQ(sign.OrderedSlots().size(), 2u);
  EXPECT_EQ(sign.OrderedSlots()[0].signId, 2);
  // True while slots have status 0 and 1; the second list, with 3 and 4, turns it false.
  EXPECT_TRUE(sign.GetSignState());
  EXPECT_EQ(refreshes, 0) << "sent without update";

  // A full list is already held, so a request without update is dropped before it reaches the
  // transport.
  sign.SendSignDataRequest(false);
  EXPECT_EQ(net.transport.Find("getsigndata.php"), -1) << "after the first full list only updates are asked";
  sign.SendSignDataRequest(true);
  ASSERT_TRUE(net.transport.ReplyTo("getsigndata.php",
                                    R"({"result":"success","signList":[)" + Slot(1, 3) + "," + Slot(2, 4) + "]}"));
  EXPECT_FALSE(sign.GetSignState());
  EXPECT_EQ(refreshes, 1);

  // A broken entry leaves the slots as they were; a reply without a list changes nothing.
  sign.SendSignDataRequest(true);
  ASSERT_TRUE(net.transport.ReplyTo("getsigndata.php", R"({"result":"success","signList":[{"signId":9}]})"));
  // The entry with nothing but an id is rejected, and slot 2 keeps the 4 from the reply before.
  EXPECT_EQ(sign.GetAllSignData().at(2).status, 4);
  sign.SendSignDataRequest(true);
  ASSERT_TRUE(net.transport.ReplyTo("getsigndata.php", R"({"result":"success"})"));
  EXPECT_EQ(sign.GetAllSignData().size(), 2u);
}

TEST_F(SignDataTest, SignRepliesApplyThePointsAndTheNewSlots) {
  // The reply below fits this start: 1000 points plus a change of 300 make 1300, and its msgId 6
  // is one past the session index 5.
  net.client->score = 1000;
  net.client->ScoreSessionIndex = 5;
  sign.SendSignRequest(1, SignData::kModeMakeUp);
  const std::string body = net.JsonTo("sign.php");
  EXPECT_NE(body.find(R"("signId":1,"mode":1)"), std::string::npos) << body;
  ASSERT_TRUE(net.transport.ReplyTo("sign.php", R"({"result":"success","score":1300,"msgId":6,)"
                                                R"("changeScoreList":[300],"signList":[)" +
                                                    Slot(1, 4) + "]}"));
  EXPECT_EQ(net.client->GetAP(), 1300);
  EXPECT_EQ(sign.GetAllSignData().at(1).status, 4);
  EXPECT_EQ(refreshes, 1);

  sign.SendSignRequest(1, SignData::kModeSign);
  // An error reply may still carry a slot list. The list is applied, taking slot 1 from 4 to 3,
  // while the points stay at 1300.
  ASSERT_TRUE(net.transport.ReplyTo("sign.php", R"({"result":"error","status":-5,"retMsg":"Already signed in.",)"
                                                R"("signList":[)" + Slot(1, 3) + "]}"));
  EXPECT_EQ(net.client->GetAP(), 1300);
  EXPECT_EQ(sign.GetAllSignData().at(1).status, 3) << "the refusal shows the server's state";
}

TEST_F(SignDataTest, CashSignRepliesReadTheTasksAndTodaysSign) {
  cash.SendSignDataRequest();
  ASSERT_TRUE(net.transport.ReplyTo("getcashsigndata.php", R"({"result":"success","isTodaySigned":"true",)"
                                                           R"("redpacketList":[],"signList":[)" +
                                                               CashTask(60100, 1, 0) + "]}"));
  EXPECT_TRUE(cash.IsSignToday()) << "the data reply reads the text form";
  const auto* task = cash.GetSignItem(CashSignData::OneYuanSignTaskID);
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->finishSignCount, 1);
  EXPECT_FLOAT_EQ(task->prizeAmount, 1.5f);
  EXPECT_EQ(cash.GetSignItem(60101), nullptr);

  cash.SendSignRequest(60100);
  EXPECT_NE(net.JsonTo("cashsign.php").find(R"("signId":60100)"), std::string::npos);
  // The flag is sent here as the text "false", unlike a real boolean. It is ignored, so the true
  // from the data reply survives, while the task list in the same reply is applied.
  ASSERT_TRUE(net.transport.ReplyTo("cashsign.php", R"({"result":"success","isTodaySigned":"false","signList":[)" +
                                                        CashTask(60100, 2, 1) + "]}"));
  EXPECT_EQ(cash.GetSignItem(60100)->finishSignCount, 2);
  EXPECT_TRUE(cash.IsSignToday()) << "the sign reply reads only a JSON boolean";

  // The first entry lacks the finished count and all that follows it, the second only the prize
  // amount. Either gap is enough to reject the entry, and the count stays at 2.
  const char* broken[] = {R"({"signId":60100,"signCount":3})",
                          R"({"signId":60100,"signCount":3,"finishSignCount":1,"sonCount":0,"finishSonCount":0,)"
                          R"("showCount":1,"status":0,"prize":{"type":1,"score":1}})"};
  for (const char* entry : broken) {
    cash.SendSignDataRequest();
    ASSERT_TRUE(net.transport.ReplyTo("getcashsigndata.php",
                                      std::string(R"({"result":"success","signList":[)") + entry + "]}"));
    EXPECT_EQ(cash.GetSignItem(60100)->finishSignCount, 2) << entry;
  }
}

}  // namespace
