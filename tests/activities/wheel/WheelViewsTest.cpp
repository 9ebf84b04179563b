// The wheel screen and the hub's wheel card, headless on a fixed 0.1 s step
// against a fake server client and an ad facade the test finishes.
#include <gtest/gtest.h>

#include <cmath>

#include "activities/wheel/DrawMainManager.h"
#include "ui/kit/RewardAds.h"
#include "activities/wheel/PointsHub.h"
#include "activities/wheel/RedpackDialView.h"
#include "activities/wheel/WheelData.h"
#include "activities/wheel/WheelLuckyView.h"
#include "activities/wheel/WheelRuleTipManager.h"
#include "activities/wheel/WheelViews.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/IAdService.h"
#include "tests/net/support/FakeClient.h"
#include "tests/ui/TestEngine.h"
#include "ui/CommonWindowManager.h"
#include "ui/SimpleInfoCheckWindow.h"
#include "ui/ViewContoller.h"

namespace {

// Ad service that plays nothing: ShowRewardedAd notes the request and keeps the listener, and the
// video ends when the test calls Complete or Skip. Tests can therefore check the state while a
// video is still open. There is one listener slot, so a second request replaces a listener that is
// still waiting.
class FakeAds final : public game::IAdService {
 public:
  struct Request {
    std::string name;
    bool record;
  };
  bool IsRewardReady() override { return true; }
  void ShowRewardedAd(game::AD_FINISH_STATE listener, const std::string& name, bool record,
                      const std::string&) override {
    requests.push_back({name, record});
    m_listener = std::move(listener);
  }
  void Finish(game::AdFinishState state) {
    // The listener is taken out and the slot emptied before the call, so a listener that asks for
    // another video from inside its callback keeps the new registration. With nothing pending,
    // Finish does nothing.
    auto listener = std::move(m_listener);
    m_listener = nullptr;
    if (listener) listener(state);
  }
  void Complete() { Finish(game::AdFinishState::ADState_RewardedAdCompleted); }
  void Skip() { Finish(game::AdFinishState::ADState_RewardedAdSkip); }
  void ShowInterstitialAdProb2() override {}
  void ShowBannerAd() override {}
  void SetIsInGame(bool) override {}
  void PurchaseCoin(const std::string&) override {}
  engine::Event<std::string>& PurchaseCompleted() override { return m_purchase; }
  std::vector<Request> requests;

 private:
  game::AD_FINISH_STATE m_listener;
  engine::Event<std::string> m_purchase;
};

// Six prizes whose id is 70000 plus their slot, so slot 4 is 70004 with 500 points; the tests
// build replies from that rule. The chances add up to 1, and three spins of the day's twenty are
// already used.
const char* kData =
    R"({"result":"success","rotateCount":3,"dailyRotateCount":3,"allPlayersRotateCount":77,"wheelEnabled":true,)"
    R"("dailyRotateCountLimit":20,"prizeList":[)"
    R"({"prizeId":70000,"descr":"5000 points","prize":5000,"probability":0.001},)"
    R"({"prizeId":70001,"descr":"50 points","prize":50,"probability":0.4},)"
    R"({"prizeId":70002,"descr":"1000 points","prize":1000,"probability":0.02},)"
    R"({"prizeId":70003,"descr":"100 points","prize":100,"probability":0.3},)"
    R"({"prizeId":70004,"descr":"500 points","prize":500,"probability":0.049},)"
    R"({"prizeId":70005,"descr":"200 points","prize":200,"probability":0.23}]})";

// Builds the server's answer to a spin. `daily` fills both count fields, `score` is the balance
// after cost and prize, and the prize goes out as a one-element list. From 1000 points, a 500
// prize at a cost of 100 gives score 1400.
std::string SpinReply(int daily, int score, int msgId, int prize, int prizeId) {
  return R"({"result":"success","rotateCount":)" + std::to_string(daily) + R"(,"dailyRotateCount":)" +
         std::to_string(daily) + R"(,"score":)" + std::to_string(score) + R"(,"msgId":)" + std::to_string(msgId) +
         R"(,"changeScoreList":[)" + std::to_string(prize) + R"(],"prizeId":)" + std::to_string(prizeId) + "}";
}

// Each test starts logged in with 1000 points, the hub built and the wheel data loaded. A test
// then acts on a view, looks in net->transport for the request this caused, answers it by hand,
// and runs frames when something has to turn.
class WheelViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // WheelData and the hub cards are static state that outlives a single test, so they are
    // cleared both here and in TearDown.
    WheelData::Instance().Clear();
    DrawMainManager::ClearCards();
    engine = testing_ui::MakeEngine(0.1f);
    ASSERT_NE(engine, nullptr);
    ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
    LocalizeUtil::Reload();
    net = std::make_unique<wsnet::test::FakeClient>();
    net->LogIn(wsnet::test::LoginReply(1000, 5));
    ViewContoller::SetEntryCheck([] { return true; });
    WheelViews::Register();
    ASSERT_NE(ViewContoller::CreateCanvas(engine->Root()), nullptr);
    engine->RunFrame();
    ASSERT_NE(ViewContoller::instance(), nullptr);
    panels = PointsHub::Build(*ViewContoller::instance()->bottomContainer);
    ASSERT_NE(panels.main, nullptr);
    ASSERT_NE(panels.dial, nullptr);
    RewardAds::Set(&ads);
    engine->RunFrame();
    PointsHub::SendGameDataRequest();
    ASSERT_TRUE(net->transport.ReplyTo("getwheeldata.php", kData)) << "the hub asks once after login";
    // Drops the start-up traffic, so a later Find for getwheeldata.php or rotatewheel.php sees
    // only what the test itself set off.
    net->transport.Clear();
  }
  void TearDown() override {
    // The registered pointer is to a member of this fixture, so it is withdrawn before the fixture
    // goes. The engine is then destroyed before the client, so anything its teardown runs still
    // finds the client there.
    RewardAds::Set(nullptr);
    ViewContoller::SetEntryCheck({});
    engine.reset();
    net.reset();
    WheelData::Instance().Clear();
    DrawMainManager::ClearCards();
  }
  RedpackDialView& OpenWheel() {
    panels.main->SetActive(true);
    // The hub's main panel has to be active before the dial is opened; the frame afterwards lets
    // the view start before its instance is used.
    RedpackDialView::Open();
    engine->RunFrame();
    return *RedpackDialView::Instance();
  }
  void Spin(RedpackDialView& view, const std::string& reply) {
    // Presses spin and answers the request, leaving the wheel turning or the refusal handled; no
    // frames run here. A fatal assertion in this helper ends the helper, not the calling test.
    view.WheelCallBack();
    ASSERT_NE(net->transport.Find("rotatewheel.php"), -1);
    ASSERT_TRUE(net->transport.ReplyTo("rotatewheel.php", reply));
  }
  std::string Text(engine::Text* t) { return t ? t->GetText() : ""; }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<wsnet::test::FakeClient> net;
  PointsHub::Panels panels;
  FakeAds ads;
};

TEST_F(WheelViewsTest, TheHubCardShowsTheWheelCountsAndTheSuperReward) {
  panels.main->SetActive(true);
  engine->RunFrame();
  DrawMainManager* summary = DrawMainManager::Instance();
  ASSERT_NE(summary, nullptr);
  engine::GameObject* card = summary->Card("wheel");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->ActiveSelf());
  EXPECT_EQ(card->Find("TextSuper")->GetComponent<engine::Text>()->GetText(), "Super Reward:5000 points");
  EXPECT_NE(card->Find("TextAll")->GetComponent<engine::Text>()->GetText().find("77"), std::string::npos);
  EXPECT_EQ(Text(summary->labScore), "1000");
  // SetUp emptied the transport, so this request can only come from showing the panel.
  EXPECT_NE(net->transport.Find("getwheeldata.php"), -1) << "shown: the data is asked for at once";
}

TEST_F(WheelViewsTest, TheWheelStopsOnTheSlotOfThePrizeTheServerDrew) {
  RedpackDialView& view = OpenWheel();
  EXPECT_EQ(Text(view.TextRewards[2]), "1000 points");
  EXPECT_NE(Text(view._TextOdds).find("2nd Prize: 50 points  40.00%"), std::string::npos) << Text(view._TextOdds);
  // Visited in an order that is neither sorted nor adjacent, so a wheel that merely advanced by
  // one slot would fail.
  const int rests[] = {4, 1, 5};
  int score = 1000, msgId = 6;
  const int prizes[] = {5000, 50, 1000, 100, 500, 200};
  int videos = 0;
  for (int slot : rests) {
    SCOPED_TRACE(slot);
    // A spin costs 100 and pays its prize, so the balances run 1000, 1400, 1350, 1450.
    score += prizes[slot] - 100;
    const int daily = WheelData::Instance().GetWheelRotateCount() + 1;
    if (WheelData::Instance().NeedsVideo()) {
      // The fourth spin of the day is done: this one wants a video first.
      view.WheelCallBack();
      EXPECT_EQ(net->transport.Find("rotatewheel.php"), -1);
      // Window 1 is the video prompt, window 0 the payout used further down.
      ASSERT_TRUE(view.windows->windows[1]->GetGameObject().ActiveSelf());
      view.ShowRewardedAd();
      // `videos` counts requests, not finished videos: the skipped one and the completed one each
      // add one.
      ASSERT_EQ(ads.requests.size(), static_cast<std::size_t>(++videos));
      EXPECT_EQ(ads.requests.back().name, "DialRed");
      EXPECT_FALSE(ads.requests.back().record);
      ads.Skip();
      EXPECT_EQ(net->transport.Find("rotatewheel.php"), -1) << "a skipped video sends nothing";
      view.ShowRewardedAd();
      ++videos;
      ads.Complete();
      ASSERT_TRUE(net->transport.ReplyTo("rotatewheel.php", SpinReply(daily, score, msgId++, prizes[slot], 70000 + slot)))
          << "after the video the spin goes at once";
    } else {
      Spin(view, SpinReply(daily, score, msgId++, prizes[slot], 70000 + slot));
    }
    // The flag reads the other way round from its name: false while the wheel turns, true when it
    // rests.
    EXPECT_FALSE(view.isRotate) << "turning";
    // While the wheel turns the label shows the balance without the prize, so it does not give the
    // result away: 1400 - 500 = 900 on the first spin. The full score appears after the payout
    // button.
    EXPECT_EQ(Text(view._TextCurScore), "Points: " + std::to_string(score - prizes[slot]));
    // The extra 0.3 s is three frames at the fixed step, enough slack for the end of the turn to
    // be handled.
    testing_ui::RunSeconds(*engine, RedpackDialView::time + 0.3f);
    EXPECT_TRUE(view.isRotate);
    // std::fmod keeps the sign of its input, so ten full turns are added first: a rotation of -120
    // becomes 3480 and rests at 240, which is slot 4 at 60 degrees a slot.
    const float rest = std::fmod(view.imgPiece->Transform().rotation + 3600.0f, 360.0f);
    EXPECT_NEAR(rest, slot * 60.0f, 0.01f);
    ASSERT_TRUE(view.windows->GetGameObject().ActiveSelf()) << "the payout window";
    auto* amount = view.windows->GetGameObject().Find("Panel/WheelGetRewardWindow/Amount");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->GetComponent<engine::Text>()->GetText(), "X" + std::to_string(prizes[slot]));
    // Pressing the payout button is what ends the spin: it frees the wheel for the next pass and
    // lets the label show the new score.
    view.windows->windows[0]->GetGameObject().Find("Button")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(view._bIsWheel);
    EXPECT_EQ(Text(view._TextCurScore), "Points: " + std::to_string(score));
    net->transport.Clear();
  }
  // Both requests belong to one spin, so just one of the three passes took the video branch.
  EXPECT_EQ(videos, 2);
}

TEST_F(WheelViewsTest, ARefusedSpinLiftsTheBlockerAndKeepsTheWheelBusy) {
  RedpackDialView& view = OpenWheel();
  Spin(view, R"({"result":"error","status":-5,"retMsg":"No more times today!"})");
  EXPECT_FALSE(view._ImageBlack->ActiveSelf());
  // The busy flag stays set after a refusal although the blocker is gone, and it is this flag that
  // makes the next WheelCallBack send nothing.
  EXPECT_TRUE(view._bIsWheel);
  view.WheelCallBack();
  EXPECT_EQ(net->transport.Find("rotatewheel.php"), -1) << "no further spin on this screen";
}

TEST_F(WheelViewsTest, APrizeNotOnTheWheelPaysAtOnce) {
  RedpackDialView& view = OpenWheel();
  // No slot carries id 99999, so there is nowhere to turn to. The prize is paid without a frame
  // being run: 1000 - 100 + 200 = 1100.
  Spin(view, SpinReply(4, 1100, 6, 200, 99999));
  EXPECT_TRUE(view.isRotate);
  EXPECT_FALSE(view._bIsWheel);
  EXPECT_EQ(Text(view._TextCurScore), "Points: 1100");
}

TEST_F(WheelViewsTest, TheRuleSheetListsThePrizesAndTheirPublishedChances) {
  RedpackDialView& view = OpenWheel();
  view.GetGameObject().Find("Card/BtnRule")->GetComponent<engine::Button>()->onClick.Invoke();
  engine->RunFrame();
  auto* sheet = dynamic_cast<WheelRuleTipManager*>(ViewContoller::instance()->GetView(ENUM_VIEWS::WheelRuleTipManager));
  ASSERT_NE(sheet, nullptr);
  const std::string body = sheet->labBody->GetText();
  EXPECT_EQ(body.find("\\n"), std::string::npos) << "line breaks, not backslashes";
  EXPECT_EQ(body.find(' '), std::string::npos) << "ideographic spaces only";
  // The expected text goes through the same conversion as the sheet's, since the body holds no
  // plain spaces and a raw literal would not match.
  EXPECT_NE(body.find(WheelRuleTipManager::Shown("2.1st Prize: 5000 points;")), std::string::npos) << body;
  EXPECT_NE(body.find(WheelRuleTipManager::Shown("6th Prize: 200 points  23.00%")), std::string::npos) << body;

  // The sheet stays open while its data is taken away, so this checks a refresh without prizes
  // rather than a first opening.
  WheelData::Instance().Clear();
  sheet->UpdateDialRuleView();
  EXPECT_EQ(sheet->labBody->GetText(), "") << "fewer than six prizes: an empty rule";
}

TEST_F(WheelViewsTest, TheFullScreenWheelChecksOnTheDeviceAndTurnsToTheServersSlot) {
  auto* object = ViewContoller::instance()->CreateView(ENUM_VIEWS::WheelLuckyView);
  ASSERT_NE(object, nullptr);
  auto* view = object->GetComponentInChildren<WheelLuckyView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->labels[3]->GetText(), "100 points");
  EXPECT_EQ(view->labToday->GetText(), LocalizeUtil::GetText("TodayLotteryTimes", std::vector<std::string>{"3"}));

  view->OnClickSpin();
  ASSERT_NE(net->transport.Find("rotatewheel.php"), -1);
  // Prize and cost cancel out here: 1000 - 100 + 100 leaves the score at 1000.
  ASSERT_TRUE(net->transport.ReplyTo("rotatewheel.php", SpinReply(4, 1000, 6, 100, 70003)));
  EXPECT_TRUE(view->turning);
  testing_ui::RunSeconds(*engine, 10.0f);
  EXPECT_FALSE(view->turning);
  // Slot 3 times 60 degrees is 180. No turns are added before fmod, so the check also needs the
  // rotation to be non-negative.
  EXPECT_NEAR(std::fmod(view->wheel->Transform().rotation, 360.0f), 180.0f, 0.01f) << "slot 3, not slot 1";
  EXPECT_TRUE(view->rewardPanel->ActiveSelf());
  EXPECT_EQ(view->labReward->GetText(), "X 100");
  view->Claim();
  EXPECT_FALSE(view->rewardPanel->ActiveSelf());
  net->transport.Clear();

  // The fifth spin of the day: the window's OK shows the video, the spin follows it.
  view->OnClickSpin();
  EXPECT_EQ(net->transport.Find("rotatewheel.php"), -1);
  auto* window = ViewContoller::instance()->GetView(ENUM_VIEWS::SimpleWindowOkOrNo);
  ASSERT_NE(window, nullptr);
  // The prompt alone must not start a video; the request appears after YesClick.
  ASSERT_EQ(ads.requests.size(), 0u);
  dynamic_cast<SimpleInfoCheckWindow*>(window)->YesClick();
  ASSERT_EQ(ads.requests.size(), 1u);
  EXPECT_EQ(ads.requests[0].name, "GAME_WHEEL");
  ads.Complete();
  EXPECT_NE(net->transport.Find("rotatewheel.php"), -1);
  net->transport.Clear();
  // The last spin was sent but not answered, so the view still counts as busy. Clearing the flag
  // by hand makes sure the next two refusals come from the limits under test.
  view->busy = false;

  // Four spins are done, so a limit of 4 leaves none for today.
  WheelData::Instance().SetMaxLotteryTime(4);
  view->OnClickSpin();
  EXPECT_EQ(net->transport.Find("rotatewheel.php"), -1) << "the day's spins are used up";
  WheelData::Instance().SetMaxLotteryTime(20);
  // The limit is raised again and the count moved on to 5, where no video is wanted, so the score
  // of 40 is left as the reason for the refusal.
  WheelData::Instance().UpdateCount(-1, 5, -1);
  net->client->score = 40;
  view->OnClickSpin();
  EXPECT_EQ(net->transport.Find("rotatewheel.php"), -1) << "fewer than 100 points";
}

}  // namespace
