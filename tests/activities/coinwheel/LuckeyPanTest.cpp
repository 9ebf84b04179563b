// The coin wheel dialog, headless at 60 frames a second, with an ad facade
// the test finishes and a fixed draw.
#include <gtest/gtest.h>

#include "activities/coinwheel/DialogController.h"
#include "activities/coinwheel/LuckeyPan.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/IAdService.h"
#include "tests/ui/TestEngine.h"

namespace {

// Records the requests and holds the listener until the test calls End, so the test decides when a
// video finishes and with what result.
class Ads final : public game::IAdService {
 public:
  bool ready = false;
  std::vector<std::pair<std::string, bool>> requests;
  game::AD_FINISH_STATE listener;
  bool IsRewardReady() override { return ready; }
  void ShowRewardedAd(game::AD_FINISH_STATE l, const std::string& name, bool record, const std::string&) override {
    requests.emplace_back(name, record);
    listener = std::move(l);
  }
  void End(game::AdFinishState state) {
    // The listener is taken out and the member cleared before the call, so a listener that asks
    // for another ad from inside the callback keeps its new request, and a second End does
    // nothing.
    auto l = std::move(listener);
    listener = nullptr;
    if (l) l(state);
  }
  void ShowInterstitialAdProb2() override {}
  void ShowBannerAd() override {}
  void SetIsInGame(bool) override {}
  void PurchaseCoin(const std::string&) override {}
  engine::Event<std::string>& PurchaseCompleted() override { return m_purchase; }

 private:
  engine::Event<std::string> m_purchase;
};

// The ad service, the gold callback and the random source are static hooks on LuckeyPan, pointed
// here at members of the fixture; gold adds up what the dialog pays out.
class LuckeyPanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_ui::MakeEngine(1.0f / 60);
    ASSERT_NE(engine, nullptr);
    ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
    LocalizeUtil::Reload();
    layer = &engine->Root().AddChild("Dialogs");
    DialogController::SetLayer(layer);
    LuckeyPan::Register();
    DialogController::RegisterDialog(DialogType::LuckeyPan, [](engine::GameObject& l) { return LuckeyPan::Create(l); });
    LuckeyPan::SetAds(&ads);
    LuckeyPan::SetAddGold([this](int coins) { gold += coins; });
  }
  // The hooks refer to this fixture, so they are cleared before it goes away. The dialogs and the
  // layer pointer go before the engine, whose object tree holds the layer.
  void TearDown() override {
    LuckeyPan::SetAds(nullptr);
    LuckeyPan::SetAddGold({});
    LuckeyPan::SetRandom({});
    DialogController::ClearDialogs();
    DialogController::SetLayer(nullptr);
    engine.reset();
  }
  // Runs one frame after showing the dialog, so the caption and button are read after an update.
  LuckeyPan& Open() {
    engine::GameObject* dialog = DialogController::ShowDialog(DialogType::LuckeyPan, ShowOption::STACK);
    EXPECT_NE(dialog, nullptr);
    engine->RunFrame();
    return *dialog->GetComponent<LuckeyPan>();
  }
  // Invokes the click event directly, without looking at Interactable, so repeated presses reach
  // the handler and its own state has to turn them away.
  void Press(LuckeyPan& pan) { pan.buttonObj->onClick.Invoke(); }

  std::unique_ptr<engine::Engine> engine;
  engine::GameObject* layer = nullptr;
  Ads ads;
  int gold = 0;
};

TEST_F(LuckeyPanTest, TheButtonWaitsForAVideoThenSpinsOnceAndPaysTheDrawnCoins) {
  struct Case {
    // Draws at the edges of their ranges: 29 is the last of slot 0 (10 coins), 49 the last of slot
    // 2 (30), 94 the last of slot 4 (20) and 95 the first of slot 5 (30).
    int draw, coins;
  } cases[] = {{29, 10}, {49, 30}, {94, 20}, {95, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draw);
    gold = 0;
    ads.ready = false;
    ads.requests.clear();
    // The draw is captured by value because the hook stays installed after this loop variable is
    // gone.
    LuckeyPan::SetRandom([d = c.draw] { return d; });
    LuckeyPan& pan = Open();
    EXPECT_EQ(pan.Caption(), "LOADING  ADS");
    EXPECT_FALSE(pan.buttonObj->Interactable());
    EXPECT_TRUE(pan.LoadingAdsImage->ActiveSelf());

    ads.ready = true;
    engine->RunFrame();
    EXPECT_EQ(pan.Caption(), "WATCH  ADS");
    ASSERT_NE(pan.videoMark, nullptr);
    EXPECT_TRUE(pan.videoMark->ActiveSelf()) << "the button starts a video";
    Press(pan);
    Press(pan);
    ASSERT_EQ(ads.requests.size(), 1u) << "one request while one is outstanding";
    EXPECT_EQ(ads.requests[0], std::make_pair(std::string("reward_spin"), true));
    ads.End(game::AdFinishState::ADState_RewardedAdSkip);
    engine->RunFrame();
    EXPECT_EQ(pan.Caption(), "WATCH  ADS") << "a skipped video asks again";
    Press(pan);
    ads.End(game::AdFinishState::ADState_RewardedAdCompleted);
    engine->RunFrame();
    EXPECT_EQ(pan.Caption(), "TAP  TO  START");
    EXPECT_FALSE(pan.videoMark->ActiveSelf()) << "the spin needs no video";

    Press(pan);
    EXPECT_TRUE(pan.spin.isMoving);
    const int slot = pan.spin.index;
    Press(pan);  // during the spin
    EXPECT_EQ(pan.spin.index, slot);
    // 12 seconds are 720 frames of 1/60 s, which has to outlast the whole spin.
    testing_ui::RunSeconds(*engine, 12.0f);
    ASSERT_FALSE(pan.spin.isMoving);
    EXPECT_EQ(pan.Caption(), "Get " + std::to_string(c.coins) + " Coins");
    EXPECT_EQ(gold, 0) << "paid on the tap";
    Press(pan);
    EXPECT_EQ(gold, c.coins);
    // The count is already zero before another frame runs, so closing takes effect within the tap.
    EXPECT_EQ(DialogController::OpenCount(), 0);
    engine->RunFrame();
  }
}

TEST_F(LuckeyPanTest, DialogsStackAndCloseThemselves) {
  // A bare object is enough as the second dialog, since this test looks at stacking and not at
  // content.
  DialogController::RegisterDialog(DialogType::SignIn, [](engine::GameObject& l) { return &l.AddChild("SignIn"); });
  engine::GameObject* wheel = DialogController::ShowDialog(DialogType::LuckeyPan, ShowOption::STACK);
  engine::GameObject* sign = DialogController::ShowDialog(DialogType::SignIn, ShowOption::STACK);
  ASSERT_NE(wheel, nullptr);
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(DialogController::OpenCount(), 2);
  EXPECT_TRUE(wheel->ActiveSelf()) << "stacked over, not hidden";
  EXPECT_EQ(DialogController::Top(), sign);
  EXPECT_EQ(DialogController::ShowDialog(DialogType::LuckeyPan, ShowOption::DONT_SHOW_IF_OTHERS_SHOWING), nullptr);
  DialogController::Close(*sign);
  EXPECT_EQ(DialogController::Top(), wheel);
  // A dialog that cannot be built shows nothing and leaves the open one shown.
  DialogController::RegisterDialog(DialogType::SignIn, [](engine::GameObject&) -> engine::GameObject* { return nullptr; });
  // The new registration has replaced the working SignIn builder. The wheel must still be active
  // afterwards, although this option was asked for and the build failed.
  EXPECT_EQ(DialogController::ShowDialog(DialogType::SignIn, ShowOption::SHOW_PREVIOUS), nullptr);
  EXPECT_EQ(DialogController::OpenCount(), 1);
  EXPECT_TRUE(wheel->ActiveSelf());
  DialogController::SetLayer(nullptr);
  EXPECT_EQ(DialogController::ShowDialog(DialogType::LuckeyPan, ShowOption::STACK), nullptr) << "no layer, no dialog";
}

}  // namespace
