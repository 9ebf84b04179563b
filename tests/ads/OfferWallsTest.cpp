#include <gtest/gtest.h>

#include "ads/AppsflyerMgr.h"
#include "ads/OfferWalls.h"
#include "ads/StandinOfferWall.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "engine/core/ScopedHook.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "storage/UserDefault.h"
#include "tests/ads/AdFakes.h"
#include "tests/ui/TestEngine.h"

namespace {

class OfferWallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UserDefault::UseMemoryStore();
    // The resource root is shared by the whole process, so the old one is kept for TearDown, and
    // the texts are reloaded after each switch to match the current root.
    previousRoot = ResourceText::SetRoot(WS_SOURCE_DIR "/resources");
    LocalizeUtil::Reload();
    AppsflyerMgr::Initialize(&attribution, {});
    // Drops what Initialize itself may have sent, so tests can compare the whole event list.
    attribution.events.clear();
    engine = testing_ui::MakeEngine();
    ASSERT_NE(engine, nullptr);
    panel = UITapjoyManager::Build(engine->Root());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->MissingChildren().empty());
    engine->RunFrame();
    // Adds rather than assigns, so a reward paid twice would show up as a doubled sum.
    hooks.Set(&UITapjoyManager::SetAddGold, [this](int coins) { gold += coins; });
  }
  void TearDown() override {
    // The hook captures this fixture and is put back first, before the engine that owns the panel
    // goes.
    hooks.RestoreAll();
    engine.reset();
    AppsflyerMgr::Shutdown();
    ResourceText::SetRoot(previousRoot);
    LocalizeUtil::Reload();
  }
  std::string previousRoot;
  FakeAttribution attribution;
  std::unique_ptr<engine::Engine> engine;
  UITapjoyManager* panel = nullptr;
  int gold = 0;
  engine::ScopedHooks hooks;
};

TEST_F(OfferWallsTest, CurrenciesThatPayCoins) {
  struct Case {
    const char* currency;
    int paid;
  };
  // Ruby is shown like the others, as "X 30", but confirming it pays nothing; the panel still
  // closes and its amount goes back to 0.
  for (const Case& c : {Case{"Gold", 30}, Case{"Diamond", 30}, Case{"Ruby", 0}}) {
    SCOPED_TRACE(c.currency);
    gold = 0;
    panel->ShowRewardPanel("Tapjoy", c.currency, 30);
    EXPECT_TRUE(panel->PanelShown());
    EXPECT_EQ(panel->labAmount->GetText(), "X 30");
    panel->AddGameCoin();
    EXPECT_EQ(gold, c.paid);
    EXPECT_FALSE(panel->PanelShown());
    EXPECT_EQ(panel->Amount(), 0);
  }
  // One event per case, Ruby included: attribution does not depend on whether coins are paid.
  EXPECT_EQ(attribution.events, std::vector<std::string>(3, "TapjoyOfferwall"));
  for (const char* path : {"Panel/Box/Title", "Panel/Box/Confirm/Label"}) {
    SCOPED_TRACE(path);
    const std::string text = panel->GetGameObject().Find(path)->GetComponent<engine::Text>()->GetText();
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find("offerwall_"), std::string::npos) << "a text from the table, not its key";
  }
}

TEST_F(OfferWallsTest, OfferWallMissionIsSpentInFullAndPaidOnce) {
  StandinOfferWall wall("Gold", 50, 3.0);
  TapjoyManager tapjoy(wall);
  tapjoy.Start();
  EXPECT_FALSE(tapjoy.IsContentReady());
  // The wall was given a delay of 3.0 seconds, so this single step makes its content ready.
  wall.Update(3.0);
  ASSERT_TRUE(tapjoy.IsContentReady());
  tapjoy.ShowOfferwall();
  ASSERT_TRUE(panel->PanelShown());
  panel->AddGameCoin();
  tapjoy.QueryBalance();  // the balance was spent: no second reward
  EXPECT_FALSE(panel->PanelShown());
  EXPECT_EQ(gold, 50);
}

TEST_F(OfferWallsTest, SurveyRewardOpensThePanelAsTapResearch) {
  // The last argument makes a survey available from the start; the chooser test passes false to
  // get an empty wall.
  StandinSurveyWall survey("Diamond", 12, true);
  TapResearchManager research(survey, "token", "placement");
  research.Start("device-1");
  ASSERT_TRUE(research.IsSurveyWallAvailable());
  research.ShowSurvey();
  ASSERT_TRUE(panel->PanelShown());
  panel->AddGameCoin();
  EXPECT_EQ(gold, 12);
  EXPECT_EQ(attribution.events, std::vector<std::string>{"TapResearch"});
  EXPECT_TRUE(research.IsSurveyWallAvailable());  // initialised again after the wall closed
}

// The chooser on a screen: its button waits for a wall with content; inside,
// the offer wall's "Free" button follows its placement's readiness, a payout
// closes the chooser, and its texts come from the text table.
TEST_F(OfferWallsTest, TheChooserOffersTheWallsOnceTheyAreReady) {
  StandinOfferWall wall("Gold", 40, 5.0);
  TapjoyManager tapjoy(wall);
  tapjoy.Start();
  StandinSurveyWall survey("Gold", 10, false);
  TapResearchManager research(survey, "token", "placement");
  research.Start("device-1");
  engine::GameObject& screen = engine->Root().AddChild("Home");
  ChooseOfferwallManager* made = ChooseOfferwallManager::Build(screen, tapjoy, research);
  ASSERT_NE(made, nullptr);
  ChooseOfferwallManager& chooser = *made;
  EXPECT_FALSE(chooser.chooser->ActiveSelf()) << "hidden until its button is clicked";
  EXPECT_EQ(chooser.chooserButton->GetGameObject().Find("Label")->GetComponent<engine::Text>()->GetText(),
            LocalizeUtil::GetText("offerwall_free_coins"));
  engine::GameObject* freeObject = screen.FindRecursive("btnFree");
  ASSERT_NE(freeObject, nullptr);
  auto* free = freeObject->GetComponent<TapjoyButtonScript>();
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(freeObject->GetComponentInChildren<engine::Text>()->GetText(),
            LocalizeUtil::GetText("offerwall_free"));
  EXPECT_FALSE(LocalizeUtil::GetText("offerwall_free").empty()) << "the text table is loaded";

  // The chooser button is not refreshed on the spot, so more than 3 seconds of frames are run
  // before it is checked, both before and after the wall gets its content.
  testing_ui::RunSeconds(*engine, 3.2f);
  EXPECT_FALSE(chooser.chooserButton->Interactable()) << "nothing to offer yet";
  EXPECT_FALSE(free->button->Interactable());
  // Completes the 5.0 second delay given to the wall, which gives the placement content while the
  // survey wall stays empty.
  wall.Update(5.0);
  testing_ui::RunSeconds(*engine, 3.2f);
  ASSERT_TRUE(chooser.chooserButton->Interactable());
  EXPECT_FALSE(chooser.surveyButton->Interactable()) << "the survey wall has nothing";

  // Takes the last child position, so the check below passes only if opening moves the chooser
  // behind it in the child order, where it is last again.
  screen.AddChild("AddedLater");  // a button the screen gets after the chooser
  chooser.chooserButton->onClick.Invoke();
  ASSERT_TRUE(chooser.chooser->ActiveSelf());
  EXPECT_EQ(&screen.GetChild(screen.ChildCount() - 1), chooser.chooser)
      << "the open chooser covers the screen";
  // The Free button gets a frame with the chooser open to pick up its placement's readiness before
  // it is clicked.
  engine->RunFrame();
  EXPECT_TRUE(free->button->Interactable());
  free->button->onClick.Invoke();
  ASSERT_TRUE(panel->PanelShown());
  panel->AddGameCoin();
  EXPECT_EQ(gold, 40);
  EXPECT_FALSE(chooser.chooser->ActiveSelf()) << "the payout closes the chooser";
}

}  // namespace
