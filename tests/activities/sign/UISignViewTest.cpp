// The timed sign-in rows against a fake server client and an ad facade the
// test finishes.
#include <gtest/gtest.h>

#include "activities/sign/SignData.h"
#include "activities/sign/UISignView.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/IAdService.h"
#include "tests/net/support/FakeClient.h"
#include "tests/ui/TestEngine.h"
#include "ui/kit/RewardAds.h"

namespace {

// Keeps the finish callback of a rewarded ad instead of calling it, so a video stays open until
// the test calls listener with an outcome. The same object can therefore play a skipped and a
// completed video in one test.
class Ads final : public game::IAdService {
 public:
  game::AD_FINISH_STATE listener;
  std::string name;
  bool IsRewardReady() override { return true; }
  void ShowRewardedAd(game::AD_FINISH_STATE l, const std::string& n, bool, const std::string&) override {
    listener = std::move(l);
    name = n;
  }
  void ShowInterstitialAdProb2() override {}
  void ShowBannerAd() override {}
  void SetIsInGame(bool) override {}
  void PurchaseCoin(const std::string&) override {}
  engine::Event<std::string>& PurchaseCompleted() override { return m_purchase; }

 private:
  engine::Event<std::string> m_purchase;
};

// Builds one signList entry as JSON; the caller adds the commas between entries. Slot(2, 12, 500,
// 300, 2) gives signId 2, beginHour 12, prize 500, repPrize 300 and status 2, with intervalHour
// fixed at 6.
std::string Slot(int id, int begin, int prize, int rep, int status) {
  return R"({"signId":)" + std::to_string(id) + R"(,"beginHour":)" + std::to_string(begin) +
         R"(,"intervalHour":6,"prize":)" + std::to_string(prize) + R"(,"repPrize":)" + std::to_string(rep) +
         R"(,"status":)" + std::to_string(status) + "}";
}

class UISignViewTest : public ::testing::Test {
 protected:
  // The order matters: the client is logged in and the hooks are set before the view is created,
  // because the reply at the end has to travel through SignData and its refresh listener to fill
  // the rows.
  void SetUp() override {
    SignData::Instance().Clear();
    engine = testing_ui::MakeEngine(0.1f);
    ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
    LocalizeUtil::Reload();
    net = std::make_unique<wsnet::test::FakeClient>();
    net->LogIn();
    RewardAds::Set(&ads);
    SignData::Instance().SetRefreshListener([] { UISignView::RefreshView(); });
    // The view reads the cool-down through this function, so a test changes it by assigning the
    // coolDown field. The function it replaces is kept for TearDown.
    previousCoolDown = UISignView::SetCoolDown([this] { return coolDown; });
    UISignView::Register();
    view = UISignView::Create(engine->Root());
    ASSERT_NE(view, nullptr);
    engine->RunFrame();
    ASSERT_TRUE(net->transport.ReplyTo("getsigndata.php", R"({"result":"success","signList":[)" +
                                                              Slot(1, 0, 50, 100, 0) + "," + Slot(2, 12, 500, 300, 2) +
                                                              "," + Slot(3, 18, 800, 400, 4) + "]}"));
    engine->RunFrame();
  }
  // The ad facade, the cool-down function and the refresh listener are reached through static
  // state but point into this fixture or its view, so they are unhooked before the objects behind
  // them go.
  void TearDown() override {
    RewardAds::Set(nullptr);
    UISignView::SetCoolDown(previousCoolDown);
    SignData::Instance().SetRefreshListener({});
    SignData::Instance().Clear();
    engine.reset();
    net.reset();
  }
  // Looks a row up by its signId; at() throws for an id the server did not list.
  UISignItem& Row(int id) { return *view->_itemList.at(id); }
  // A missing button counts as off. ActiveSelf is the button's own flag, so a hidden parent would
  // not show here.
  static bool On(const engine::Button* b) { return b && b->GetGameObject().ActiveSelf(); }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<wsnet::test::FakeClient> net;
  Ads ads;
  UISignView* view = nullptr;
  int coolDown = 0;
  std::function<int()> previousCoolDown;
};

// The three slots carry status 0, 2 and 4. Status 0 shows the prize, while 2 and 4 show the
// repPrize: 300 instead of 500 and 400 instead of 800. Money follows the shown points: 300 becomes
// 0.03, so 50 would be 0.005 and is raised to 0.01.
TEST_F(UISignViewTest, RowsShowEachSlotByItsStatus) {
  ASSERT_EQ(view->_itemList.size(), 3u);
  UISignItem& notOpen = Row(1);
  EXPECT_EQ(notOpen.labTime->GetText(), "00:00");
  EXPECT_EQ(notOpen.labValue->GetText(), "x50");
  EXPECT_EQ(notOpen.labMoney->GetText(), LocalizeUtil::GetText("Text_exchange_rmb", std::vector<std::string>{"0.01"}))
      << "never less than a cent";
  EXPECT_FALSE(On(notOpen.signObj));
  EXPECT_FALSE(On(notOpen.ReSignObj));
  UISignItem& missed = Row(2);
  EXPECT_EQ(missed.labTime->GetText(), "12:00");
  EXPECT_TRUE(On(missed.ReSignObj));
  EXPECT_EQ(missed.labValue->GetText(), "x300");
  EXPECT_EQ(missed.labMoney->GetText(), LocalizeUtil::GetText("Text_exchange_rmb", std::vector<std::string>{"0.03"}));
  UISignItem& madeUp = Row(3);
  EXPECT_TRUE(madeUp.HadSignObj->ActiveSelf());
  EXPECT_FLOAT_EQ(madeUp.group->alpha, 0.5f);
  EXPECT_EQ(madeUp.labValue->GetText(), "x400");
}

// Pressing the button opens the video and nothing more; the request leaves from the finish
// callback, and its outcome decides. Find gives -1 when no request to that address was recorded.
TEST_F(UISignViewTest, MakeUpIsSentOnlyAfterACompletedVideo) {
  Row(2).ReSignObj->onClick.Invoke();
  EXPECT_EQ(ads.name, "SignRed");
  ads.listener(game::AdFinishState::ADState_RewardedAdSkip);
  EXPECT_EQ(net->transport.Find("sign.php"), -1) << "a skipped video sends nothing";
  Row(2).ReSignObj->onClick.Invoke();
  ads.listener(game::AdFinishState::ADState_RewardedAdCompleted);
  const std::string body = net->JsonTo("sign.php");
  EXPECT_NE(body.find(R"("signId":2,"mode":1)"), std::string::npos) << body;
  // The reply moves slot 2 from status 2 to 4. No frame runs before the checks below, so the row
  // has to be redrawn while the reply is handled.
  ASSERT_TRUE(net->transport.ReplyTo("sign.php", R"({"result":"success","score":1300,"msgId":9,"changeScoreList":[300],)"
                                                 R"("signList":[)" + Slot(2, 12, 500, 300, 4) + "]}"));
  EXPECT_TRUE(Row(2).HadSignObj->ActiveSelf());
  EXPECT_FALSE(On(Row(2).ReSignObj));
}

// Row 2 is the one that can be made up. With 90 left its button stays visible but cannot be
// pressed, and its label differs from the usual text.
TEST_F(UISignViewTest, TheMakeUpCoolDownDisablesTheButtonsWithTheTimeLeft) {
  coolDown = 90;
  UISignView::RefreshView();
  EXPECT_FALSE(Row(2).ReSignObj->Interactable());
  EXPECT_NE(Row(2).labReSign->GetText(), LocalizeUtil::GetText("sign_label_2"));
  coolDown = 0;
  // RefreshView is not called this time: the running view has to notice by itself that the
  // cool-down reached zero and restore both button and label.
  testing_ui::RunSeconds(*engine, 1.2f);
  EXPECT_TRUE(Row(2).ReSignObj->Interactable());
  EXPECT_EQ(Row(2).labReSign->GetText(), LocalizeUtil::GetText("sign_label_2"));
}

}  // namespace
