// The raid screen headless on a fake server client: countdown and waiting
// states, the consecutive count, the exchange result, refusals, and that a
// hidden screen stops its ticker and polling.

#include <gtest/gtest.h>

#include "activities/raiders/RaidersData.h"
#include "activities/raiders/RaidersExchanderView.h"
#include "activities/raiders/RaidersHistoryManager.h"
#include "activities/raiders/RaidersLotteryResultManager.h"
#include "activities/raiders/RaidersViewaManager.h"
#include "activities/raiders/RaidersViews.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/net/support/FakeClient.h"
#include "tests/ui/TestEngine.h"
#include "ui/CommonWindowManager.h"

namespace {

// Builds a raid reply around the few values a test cares about. runs goes in as raw JSON, so it
// has to be a complete array such as "[]". A run's count leaves out its first number:
// {"number":42,"count":4} stands for the five numbers 042 to 046.
std::string Term(int taken, const std::string& runs, int tickets, int limit = 1000) {
  return R"({"result":"success","ticket":)" + std::to_string(tickets) +
         R"(,"activityId":5,"displayActivityId":"2","firstCatchTime":"2026-12-23 10:00:01","activityStatus":1,)"
         R"("catchNumberLimit":)" +
         std::to_string(limit) + R"(,"prize":50000,"countLimit":10,"allPlayersCatchCount":)" +
         std::to_string(taken) + R"(,"numberList":)" + runs + "}";
}

class RaidersViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_ui::MakeEngine();
    ASSERT_NE(engine, nullptr);
    ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
    LocalizeUtil::Reload();
    // RaidersData is static and outlives a test, so it is reset before the screen is made and
    // again in TearDown; otherwise the counts of one test would show in the next.
    RaidersData::Reset();
    net = std::make_unique<wsnet::test::FakeClient>();
    net->LogIn();
    RaidersViews::Register();
    // This capture covers only the making and first showing of the screen. Its lines are copied to
    // madeLog because the capture ends with SetUp.
    wslog::Capture log;
    raid = RaidersViewaManager::Create(engine->Root());
    ASSERT_NE(raid, nullptr);
    raid->GetGameObject().SetActive(true);
    engine->RunFrame();
    madeLog = log.Lines();
  }
  void TearDown() override {
    // The engine goes first, so that the scene with the raid screen is torn down while the client
    // still exists. raid is a plain pointer into that scene and must not be used after this.
    engine.reset();
    net.reset();
    RaidersData::Reset();
  }
  void Answer(const std::string& reply) {
    // Answers the request that showing the screen sends. If there is none the ASSERT fails, but it
    // leaves only this helper, not the calling test.
    ASSERT_TRUE(net->transport.ReplyTo("getcatchdata.php", reply));
    engine->RunFrame();
  }
  int Requests(const std::string& suffix) {
    int n = 0;
    for (std::size_t i = 0; i < net->transport.Count(); ++i) {
      const auto& url = net->transport.At(i).url;
      // The size check must come first: for a shorter URL the unsigned subtraction would wrap and
      // compare would throw std::out_of_range. A match adds 1, since a bool converts to int.
      n += url.size() >= suffix.size() && url.compare(url.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
    return n;
  }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<wsnet::test::FakeClient> net;
  RaidersViewaManager* raid = nullptr;
  std::vector<std::string> madeLog;  // while the screen was made and shown
};

// Every panel and window of the screen, made from the templates, finds its
// children: nothing is logged missing while they are made and opened, and
// a history row's "Details" opens the details window with that record.
TEST_F(RaidersViewsTest, EveryPanelAndWindowOpensWithoutAMissingChild) {
  wslog::Capture log;
  Answer(Term(10, "[]", 5));
  raid->GotoGetCoupon();
  ASSERT_TRUE(raid->_Windows->windows[3]->GetGameObject().ActiveSelf());
  EXPECT_EQ(raid->_Windows->labTitle->GetText(), "Tips");
  raid->ExchangeNumber(42, 1);
  EXPECT_EQ(raid->_Exchanger->labNumbers->GetText(), "042 043");
  raid->OpenRaidersLotteryView();
  raid->_History->GetGameObject().SetActive(true);
  raid->_History->RecentEvents();
  ASSERT_TRUE(net->transport.ReplyTo(
      "getcatchwinningrecord.php",
      R"({"result":"success","recordList":[{"activityId":4,"displayActivityId":"1","catchNumber":100,"prize":50000,)"
      R"("playerId":8,"catchCount":4,"beginTime":"2026-12-22 10:00:00","endTime":"2026-12-22 10:05:30",)"
      R"("firstCatchTime":"2026-12-22 10:00:01","nickname":"Ann","headImgUrl":""}]})"));
  engine->RunFrame();
  ASSERT_EQ(raid->_History->rows.size(), 1u);
  EXPECT_EQ(raid->_History->rows[0]->labNumber->GetText(), "Winning Number: 100");
  // The list's layout puts the first row at its top, inside the list.
  const auto list = raid->_History->content->Transform().ScreenRect();
  const auto row = raid->_History->rows[0]->GetGameObject().Transform().ScreenRect();
  EXPECT_NEAR(row.y, list.y + 5, 1.0f);
  EXPECT_NEAR(row.x + row.width / 2, list.x + list.width / 2, 1.0f);
  raid->_History->rows[0]->button->onClick.Invoke();
  ASSERT_TRUE(raid->_Details->GetGameObject().ActiveSelf());
  EXPECT_EQ(raid->_Details->labNickname->GetText(), "Ann");
  EXPECT_FALSE(raid->_Details->labMyNumbers->GetGameObject().ActiveSelf()) << "not the player's own record";
  // Joins the lines from SetUp to those of this test, since a missing child may be logged when the
  // screen is made or when a window opens.
  std::vector<std::string> lines = madeLog;
  for (const std::string& line : log.Lines()) lines.push_back(line);
  for (const std::string& line : lines) EXPECT_EQ(line.find("[ViewBinder]"), std::string::npos) << line;
}

TEST_F(RaidersViewsTest, CountdownWhileNumbersAreLeftAndWaitingOnceAllAreTaken) {
  // 999 of 1000 leaves one number, and the countdown shows one second for it. The bar is filled to
  // 999 / 1000 = 0.999.
  Answer(Term(999, "[]", 3));
  EXPECT_EQ(raid->_TextExpected->GetText(), "00:00:01");
  EXPECT_FLOAT_EQ(raid->_ImageProgress->fillAmount, 0.999f);
  EXPECT_EQ(raid->_TextProgress->GetText(), "999/1000");
  EXPECT_EQ(raid->_TextFirst->GetText(), "10:00:01");
  // Handed straight to RaidersData, past the network; the labels change at once, with no frame run
  // in between.
  RaidersData::OnTreasureData(Term(1000, "[]", 3));
  EXPECT_EQ(raid->_TextFirst->GetText(), "Wait a sec");
  EXPECT_EQ(raid->_TextCurrent->GetText(), "--:--:--");
  EXPECT_EQ(raid->_TextExpected->GetText(), "--:--:--");
  // Polls every 20 s while the draw is awaited.
  net->transport.Clear();
  // The half second lets the poll at 20 s fall inside the run, while the next one, due at 40 s,
  // stays outside.
  testing_ui::RunSeconds(*engine, 20.5f);
  EXPECT_EQ(Requests("getcatchdata.php"), 1);
}

TEST_F(RaidersViewsTest, ConsecutiveCountIsTheSmallerOfWhatIsLeftAndTheCoupons) {
  struct Case {
    int tickets, expected;
  };
  // The player holds 000 to 003, so the countLimit of 10 leaves 6. 3 coupons give min(6, 3) = 3,
  // 20 give 6 and 0 give 0.
  for (const auto& c : {Case{3, 3}, Case{20, 6}, Case{0, 0}}) {
    RaidersData::OnTreasureData(Term(4, R"([{"number":0,"count":3}])", c.tickets));
    EXPECT_EQ(raid->ConsecutiveCount(), c.expected) << c.tickets;
    EXPECT_EQ(raid->_TextNumbers->GetText(), "000 001 002 003");
  }
  net->transport.Clear();
  RaidersData::OnTreasureData(Term(4, R"([{"number":0,"count":3}])", 20));
  raid->ContinuityBtn();
  EXPECT_NE(net->JsonTo("exchangecatchnumber.php").find(R"("count":6)"), std::string::npos);
}

TEST_F(RaidersViewsTest, ExchangeShowsItsRunAndARefusalShowsTheServersMessage) {
  Answer(Term(10, "[]", 5));
  raid->OneButton();
  EXPECT_NE(net->JsonTo("exchangecatchnumber.php").find(R"("count":1)"), std::string::npos);
  ASSERT_TRUE(net->transport.ReplyTo("exchangecatchnumber.php", Term(15, R"([{"number":42,"count":4}])", 0)));
  ASSERT_TRUE(raid->_Exchanger->GetGameObject().ActiveSelf());
  EXPECT_EQ(raid->_Exchanger->labCount->GetText(), "You successfully cash out 5 numbers.");
  EXPECT_EQ(raid->_Exchanger->labNumbers->GetText(), "042 043 044 045 046");
  raid->_Exchanger->SetFalse();
  // The exchange request above is already answered, so the refusal goes directly to OnExchange.
  // Its retMsg has to reach the tip window word for word.
  RaidersData::OnExchange(
      R"({"result":"error","status":-7,"retCode":-5,"retMsg":"Not enough raid coupons: you have 0."})");
  ASSERT_TRUE(raid->_Windows->GetGameObject().ActiveSelf());
  auto* tip = raid->_Windows->windows[4];
  ASSERT_TRUE(tip->GetGameObject().ActiveSelf());
  EXPECT_EQ(tip->GetGameObject().Find("Des")->GetComponent<engine::Text>()->GetText(),
            "Not enough raid coupons: you have 0.");
}

TEST_F(RaidersViewsTest, HiddenScreenStopsTickingAndPolling) {
  // Ten numbers are left, so the expected draw is 10 s away. That is less than the 20 s polling
  // period of the waiting state, so the one request within 10.5 s comes from the countdown.
  Answer(Term(990, "[]", 5));
  net->transport.Clear();
  testing_ui::RunSeconds(*engine, 10.5f);
  EXPECT_EQ(Requests("getcatchdata.php"), 1) << "the countdown reached the expected draw";
  raid->GetGameObject().SetActive(false);
  // 30 s is longer than both the countdown and a 20 s poll. The count below covers requests to all
  // endpoints, so any traffic from the hidden screen would fail the test.
  net->transport.Clear();
  testing_ui::RunSeconds(*engine, 30.0f);
  EXPECT_EQ(net->transport.Count(), 0u);
}

}  // namespace
