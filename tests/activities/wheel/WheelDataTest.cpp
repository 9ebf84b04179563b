/*
 * Drives the shared WheelData instance through a fake client: a test sends a request, answers it
 * with hand-written JSON and reads back the stored counts, prizes and texts. Spin results, errors
 * and redraws come back through a listener that the fixture records. Since the instance outlives a
 * test, the fixture clears it before and after, and a test that needs prizes has to call Load
 * first. Other tests set the counts directly, without a reply, to check the video rule and the
 * check code.
 */
#include <gtest/gtest.h>

#include "activities/wheel/WheelData.h"
#include "tests/net/support/FakeClient.h"

namespace {

// The chances add up to 1. The prizes are deliberately not sorted by value, so a slot index or a
// rank that followed the amount instead of the list position would show up in the tests.
const char* kPrizeList =
    R"([{"prizeId":70000,"descr":"5000 points","prize":5000,"probability":0.001},)"
    R"({"prizeId":70001,"descr":"50 points","prize":50,"probability":0.4},)"
    R"({"prizeId":70002,"descr":"1000 points","prize":1000,"probability":0.02},)"
    R"({"prizeId":70003,"descr":"100 points","prize":100,"probability":0.3},)"
    R"({"prizeId":70004,"descr":"500 points","prize":500,"probability":0.049},)"
    R"({"prizeId":70005,"descr":"200 points","prize":200,"probability":0.23}])";

// The three counts vary; the daily limit of 20 and the enabled flag are the same in each reply.
std::string DataReply(int rotate, int daily, int all) {
  return R"({"result":"success","rotateCount":)" + std::to_string(rotate) + R"(,"dailyRotateCount":)" +
         std::to_string(daily) + R"(,"allPlayersRotateCount":)" + std::to_string(all) +
         R"(,"wheelEnabled":true,"dailyRotateCountLimit":20,"prizeList":)" + kPrizeList + "}";
}

class WheelDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data.Clear();
    net.LogIn();
    // The three callbacks take, in this order, a finished spin with prize id and points, a failed
    // spin, and a request to redraw.
    data.SetListener({[this](int id, int add) { results.emplace_back(id, add); }, [this] { ++errors; },
                      [this] { ++redraws; }});
  }
  // The listener captures this fixture, so it is taken off the shared instance before the fixture
  // goes.
  void TearDown() override {
    data.SetListener({});
    data.Clear();
  }
  // A failed assertion in here leaves this helper but not the test that called it.
  void Load(int rotate = 3, int daily = 2, int all = 900) {
    data.SendGetWheelDataRequest();
    ASSERT_TRUE(net.transport.ReplyTo("getwheeldata.php", DataReply(rotate, daily, all)));
  }
  WheelData& data = WheelData::Instance();
  wsnet::test::FakeClient net;
  std::vector<std::pair<int, int>> results;
  int errors = 0, redraws = 0;
};

// The second reply brings 50, 40 and 1234, yet the day's count stays 2 and just the total moves to
// 1234. Both replies still cause a redraw. An unknown prize id gives index -1 and prize 0.
TEST_F(WheelDataTest, FirstLoadFillsTheSlotsInListOrderAndLaterLoadsOnlyRefreshTheTotal) {
  Load(3, 2, 900);
  ASSERT_EQ(data.GetWheelData().size(), 6u);
  EXPECT_TRUE(data.IsWheelEnabled());
  EXPECT_EQ(data.GetPrizeIndex(70001), 1);
  EXPECT_EQ(data.GetPrizeById(70002), 1000);
  EXPECT_EQ(data.GetPrizeDes(70000), "5000 points");
  EXPECT_EQ(data.GetPrizeIndex(12345), -1);
  EXPECT_EQ(data.GetPrizeById(12345), 0);
  EXPECT_EQ(data.GetMaxLotteryTime(), 20);
  EXPECT_EQ(data.GetRotateCount(), 3);
  EXPECT_EQ(data.GetWheelRotateCount(), 2);

  data.SendGetWheelDataRequest();
  ASSERT_TRUE(net.transport.ReplyTo("getwheeldata.php", DataReply(50, 40, 1234)));
  EXPECT_EQ(data.GetAllWheelRotateCount(), 1234);
  EXPECT_EQ(data.GetWheelRotateCount(), 2) << "a refresh takes only the all-players count";
  EXPECT_EQ(redraws, 2);
}

// The same -1 means two things: UpdateData stores it as 0 like other negative counts, while
// UpdateCount takes it as "leave this count alone". So UpdateCount(7, -1, 5) changes the first and
// last count and keeps the day's 0.
TEST_F(WheelDataTest, NegativeCountsOfTheDataReplyAreStoredAsZeroAndMinusOneKeepsACount) {
  auto dict = wsnet::ReplyDict::Parse(std::string(R"({"l":)") + kPrizeList + "}");
  data.UpdateData(dict->List("l").value(), -3, -1, -9);
  EXPECT_EQ(data.GetRotateCount(), 0);
  EXPECT_EQ(data.GetWheelRotateCount(), 0);
  data.UpdateCount(7, -1, 5);
  EXPECT_EQ(data.GetRotateCount(), 7);
  EXPECT_EQ(data.GetWheelRotateCount(), 0);
  EXPECT_EQ(data.GetAllWheelRotateCount(), 5);
}

// The argument is the number of spins already made today: with 4 done, the fifth needs the video.
// Zero is a multiple of four too, but the first spin of the day is free.
TEST_F(WheelDataTest, EveryFourthSpinOfTheDayNeedsAVideo) {
  const std::pair<int, bool> cases[] = {{0, false}, {1, false}, {3, false}, {4, true},
                                        {5, false}, {8, true},  {12, true}};
  for (auto [daily, video] : cases) {
    data.UpdateCount(-1, daily, -1);
    EXPECT_EQ(data.NeedsVideo(), video) << daily;
  }
}

TEST_F(WheelDataTest, TheSpinCarriesTheCheckCodeOfTheRotateCount) {
  // Small constants make the codes easy to follow. The cases fit 1000 / (rotate + 1) + rotate in
  // whole numbers, modulo 97: a count of 9 gives 100 + 9 = 109 and so 12; a count of 2000 gives 0
  // + 2000 and so 60.
  data.SetSeccodeConstants(1000, 97);
  const std::pair<int, int> cases[] = {{0, 1000 % 97}, {1, 501 % 97}, {9, 109 % 97}, {2000, 2000 % 97}};
  for (auto [rotate, code] : cases) {
    data.UpdateCount(rotate, -1, -1);
    data.SendWheelRequest();
    const std::string body = net.JsonTo("rotatewheel.php");
    EXPECT_NE(body.find(R"("seccode":)" + std::to_string(code)), std::string::npos) << body;
    // Drops the request just checked, so the next round reads its own body.
    net.transport.Clear();
  }
  // The constants belong to the shared instance, so the small ones must not stay behind for other
  // tests.
  data.SetSeccodeConstants(1000003, 99991);
}

// The balance is taken from the reply: 1900, not the old 1000 plus the 1000 won. The refused
// second spin raises the error count alone, leaving results and balance as they were, but the busy
// display is hidden again, hence 2.
TEST_F(WheelDataTest, SpinRepliesPayWhatTheServerSaysAndReportTheSpin) {
  Load();
  net.client->score = 1000;
  net.client->ScoreSessionIndex = 5;
  data.SendWheelRequest();
  ASSERT_TRUE(net.transport.ReplyTo("rotatewheel.php",
                                    R"({"result":"success","rotateCount":4,"dailyRotateCount":3,)"
                                    R"("score":1900,"msgId":7,"changeScoreList":[1000],"prizeId":70002})"));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], std::make_pair(70002, 1000));
  EXPECT_EQ(net.client->GetAP(), 1900);
  EXPECT_EQ(data.GetRotateCount(), 4);
  EXPECT_EQ(data.GetAllWheelRotateCount(), 900) << "missing: kept";
  EXPECT_EQ(net.views.busyHidden, 1);
  const std::string event = net.JsonTo("event.php");
  EXPECT_NE(event.find(R"("targetType":100,"targetId":1001)"), std::string::npos) << event;
  net.transport.Clear();

  data.SendWheelRequest();
  ASSERT_TRUE(net.transport.ReplyTo("rotatewheel.php",
                                    R"({"result":"error","status":-5,"retMsg":"No more times today!"})"));
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(net.client->GetAP(), 1900);
  EXPECT_EQ(net.views.busyHidden, 2);
}

// Ranks follow the list, so the 50 points in second position are the 2nd Prize. The \\n in the
// expected text is a backslash and an n, not a line break. Chances are printed as percentages with
// two decimals: 0.001 becomes 0.10%.
TEST_F(WheelDataTest, TheRuleSheetNamesTheSixPrizesAndTheirPublishedChances) {
  EXPECT_EQ(data.DialRuleText(), "") << "no prizes yet";
  Load();
  const std::string rule = data.DialRuleText();
  EXPECT_NE(rule.find("2.1st Prize: 5000 points; 2nd Prize: 50 points;"), std::string::npos) << rule;
  EXPECT_NE(rule.find("6th Prize: 200 points\\n\\n3."), std::string::npos) << rule;
  const std::string odds = data.OddsText();
  EXPECT_NE(odds.find("1st Prize: 5000 points  0.10%"), std::string::npos) << odds;
  EXPECT_NE(odds.find("2nd Prize: 50 points  40.00%"), std::string::npos) << odds;
}

}  // namespace
