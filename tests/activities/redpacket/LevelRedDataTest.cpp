/*
 * Checks how level prizes are stored per type and how their requests and replies act on the
 * client. The first test puts lists straight into the LevelRedData singleton and looks prizes up
 * by type. The later ones send requests through a fake client, answer them by hand and check the
 * prizes, the appear limits, the score and the views. The singleton is shared by all tests, so it
 * is cleared before and after each one.
 */
#include <gtest/gtest.h>

#include "activities/redpacket/LevelRedData.h"
#include "countdowns/FunctionLimitData.h"
#include "tests/net/support/FakeClient.h"

namespace {

// ReplyDict parses an object, so the array is wrapped under the key "l". JSON that does not parse
// gives an empty list, which UpdateLevelRedData accepts without a change, so a slip in a test's
// JSON shows only in later checks.
std::vector<wsnet::ReplyValue> List(const std::string& json) {
  auto dict = wsnet::ReplyDict::Parse(R"({"l":)" + json + "}");
  return dict ? dict->List("l").value_or(std::vector<wsnet::ReplyValue>{}) : std::vector<wsnet::ReplyValue>{};
}

std::string Prize(int type, int id, int prize, int status) {
  return R"({"type":)" + std::to_string(type) + R"(,"prizeId":)" + std::to_string(id) +
         R"(,"level":1,"prize":)" + std::to_string(prize) + R"(,"status":)" + std::to_string(status) + "}";
}

class LevelRedDataTest : public ::testing::Test {
 protected:
  void SetUp() override { data.Clear(); }
  void TearDown() override { data.Clear(); }
  LevelRedData& data = LevelRedData::Instance();
};

TEST_F(LevelRedDataTest, EachReplyReplacesThePrizesOfItsFirstEntrysType) {
  ASSERT_TRUE(data.UpdateLevelRedData(List("[" + Prize(0, 1, 500, 0) + "," + Prize(0, 2, 600, 1) + "]")));
  ASSERT_TRUE(data.UpdateLevelRedData(List("[" + Prize(1, 3, 900, 1) + "," + Prize(1, 4, 950, 1) + "]")));
  ASSERT_TRUE(data.UpdateLevelRedData(List("[" + Prize(1, 7, 2000, 0) + "," + Prize(1, 8, 3000, 1) + "]")));
  // Prize 7 comes first but has status 0, so the id given is 8. Both are stored all the same,
  // which is why ordered holds two entries.
  EXPECT_EQ(data.GetLevelRedprizeId(1), 8);
  EXPECT_EQ(data.GetPrize(1, 8), 3000);
  EXPECT_EQ(data.GetPrize(1, 7), 0) << "not available";
  EXPECT_EQ(data.GetPrize(1, 3), 0) << "replaced";
  EXPECT_EQ(data._LevelRedData[1].ordered.size(), 2u);
  EXPECT_EQ(data.GetLevelRedprizeId(0), 2) << "type 0 untouched";
  EXPECT_EQ(data.GetPrize(0, 2), 600);

  ASSERT_TRUE(data.UpdateLevelRedData({}));
  EXPECT_EQ(data.GetLevelRedprizeId(0), 2) << "an empty list changes nothing";
  EXPECT_EQ(data.GetLevelRedprizeId(5), -1);
  EXPECT_EQ(data.GetPrize(5, 1), 0);

  // Numbers as texts are numbers; a broken entry stops the list there.
  EXPECT_FALSE(data.UpdateLevelRedData(
      List(R"([{"type":"0","prizeId":"9","level":1,"prize":"700","status":"1"},{"type":0,"prizeId":10}])")));
  // Entry 10 has no prize or status, so the call returned false, yet entry 9 before it is kept and
  // has replaced both earlier prizes of type 0.
  EXPECT_EQ(data.GetLevelRedprizeId(0), 9);
  EXPECT_EQ(data._LevelRedData[0].ordered.size(), 1u);
}

class LevelRedRequestTest : public LevelRedDataTest {
 protected:
  void SetUp() override {
    // This override replaces the base SetUp, so the singleton is cleared only if the base is
    // called here.
    LevelRedDataTest::SetUp();
    net.LogIn();
  }
  wsnet::test::FakeClient net;
};

TEST_F(LevelRedRequestTest, PrizeDataIsAskedOnlyWhileTheEntryIsOpenAndFillsTheLimits) {
  data.SendGetLevePrizeRequest(0);
  const std::string body = net.JsonTo("getlevelprizedata.php");
  EXPECT_NE(body.find(R"("sid":"S1")"), std::string::npos) << body;
  EXPECT_NE(body.find(R"("type":0)"), std::string::npos) << body;
  ASSERT_TRUE(net.transport.ReplyTo("getlevelprizedata.php",
                                    R"({"result":"success","prizeList":[)" + Prize(0, 4, 500, 1) +
                                        R"(],"minAppearInterval":30,"maxAppearInterval":90})"));
  EXPECT_EQ(data.GetLevelRedprizeId(0), 4);
  EXPECT_EQ(FunctionLimitData::GetMinLevelUpRedTime(), 30);
  EXPECT_EQ(FunctionLimitData::GetMaxLevelUpRedTime(), 90);

  net.client->isBan = true;  // entry closed
  data.SendGetLevePrizeRequest(0);
  // The first request left the transport when it was answered, so one found here could only be
  // new.
  EXPECT_EQ(net.transport.Find("getlevelprizedata.php"), -1);
  data.SendClaimLevelPrizeRequest(4, 0);
  EXPECT_NE(net.transport.Find("claimlevelprize.php"), -1) << "the claim is always forwarded";
  // The limits are static and not part of the fixture, so the 30 and 90 from the reply would
  // otherwise reach later tests.
  FunctionLimitData::SetMinLevelUpRedTime(60);
  FunctionLimitData::SetMaxLevelUpRedTime(60);
}

TEST_F(LevelRedRequestTest, ClaimReplyHidesTheBusyIndicatorAndShowsTheGain) {
  struct Case {
    const char* what;
    std::string reply;
    int busyHidden;
    int score;
    bool gainView;
    bool relogin;
  };
  // The paid case goes from 1000 to 1600 and opens the gain view with 600. A score without a msgId
  // is ignored, so 99999 leaves the 1000 in place. Of the two refusals only status -4 leads to a
  // new login; -7 does not. The busy indicator is hidden once in each case.
  const Case cases[] = {
      {"paid",
       R"({"result":"success","prizeList":[)" + Prize(0, 5, 600, 1) +
           R"(],"score":1600,"msgId":9,"changeScoreList":[600]})",
       1, 1600, true, false},
      {"not JSON", "error", 1, 1000, false, false},
      {"refused", R"({"result":"error","status":-7,"retMsg":"not on offer"})", 1, 1000, false, false},
      {"session gone", R"({"result":"error","status":-4})", 1, 1000, false, true},
      {"score without msgId", R"({"result":"success","score":99999})", 1, 1000, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one client, so what an earlier one changed is set back first. The
    // ScoreSessionIndex of 5 lies below the msgId 9 of the paid reply.
    net.views.busyHidden = 0;
    net.views.created.clear();
    net.client->score = 1000;
    net.client->ScoreSessionIndex = 5;
    data.SendClaimLevelPrizeRequest(4, 0);
    const std::string body = net.JsonTo("claimlevelprize.php");
    EXPECT_NE(body.find(R"("prizeId":4,"type":0)"), std::string::npos) << body;
    ASSERT_TRUE(net.transport.ReplyTo("claimlevelprize.php", c.reply));
    EXPECT_EQ(net.views.busyHidden, c.busyHidden);
    EXPECT_EQ(net.client->GetAP(), c.score);
    ASSERT_EQ(net.views.created.size(), c.gainView ? 1u : 0u);
    if (c.gainView) {
      EXPECT_EQ(net.views.created[0].first, 14);
      EXPECT_EQ(net.views.created[0].second.Int("addScore"), 600);
    }
    EXPECT_EQ(net.transport.Find("login.php") >= 0, c.relogin);
    // The case with the lost session leaves a login request and its flag behind. Both are cleared,
    // or the next case would find that old login.php request.
    net.transport.Clear();
    net.client->_isSendLogin = false;
  }
}

}  // namespace
