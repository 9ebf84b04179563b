#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Popup.h"
#include "engine/ui/Button.h"
#include "game/save/SaveFile.h"
#include "game/screens/BackNavigator.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game {
namespace {

using Step = BackNavigator::Step;

class BackNavigatorTest : public ScreenFixture {
 protected:
  void TearDown() override {
    BackNavigator::SetOverlayBack({});
    ScreenFixture::TearDown();
  }
  BackNavigator& Navigator() {
    auto* navigator = eng().Root().GetComponentInChildren<BackNavigator>();
    EXPECT_NE(navigator, nullptr);
    return *navigator;
  }
  // The back key as the player presses it, then time for the slide.
  void PressBack() {
    eng().Input().InjectBack();
    Frames(40);
  }
};

// Back closes what is on top first, then steps back one screen at a time,
// and on the home screen asks before quitting.
TEST_F(BackNavigatorTest, BackClosesTheTopThingThenStepsBackOneScreen) {
  StartGame();
  BackNavigator& back = Navigator();
  ASSERT_NE(back.quitPopup, nullptr);
  bool viewOpen = false;
  BackNavigator::SetOverlayBack([&] {
    const bool was = viewOpen;
    viewOpen = false;
    return was;
  });
  struct Case {
    const char* name;
    std::function<void()> setUp;
    Step step;
    const char* screenAfter;
  };
  auto& c = controller();
  const Case cases[] = {
      {"a cash view over the game", [&] { viewOpen = true; }, Step::ClosedView, "game"},
      {"the shop", [&] { c.ShowShop(); }, Step::ClosedShop, "game"},
      {"coins added", [&] { c.finishWatchAdsPopup->GetComponent<engine::Popup>()->Show(false); },
       Step::ClosedPopup, "game"},
      {"the game screen", [] {}, Step::PreviousScreen, "main"},
      {"the main screen", [] {}, Step::PreviousScreen, "home"},
      {"the home screen", [] {}, Step::AskedToQuit, "home"},
      {"the quit question", [] {}, Step::ClosedQuestion, "home"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.setUp();
    EXPECT_EQ(back.Back(), k.step);
    Frames(40);
    EXPECT_EQ(screens().CurrentScreenId(), k.screenAfter);
    EXPECT_FALSE(c.isShowShop);
    EXPECT_FALSE(viewOpen);
    EXPECT_FALSE(eng().QuitRequested());
  }
  EXPECT_FALSE(back.quitPopup->IsDisplayed);
}

// The popups of the game screen: time's up goes back to the main menu, a
// finished board pays its plain reward once and goes back too.
TEST_F(BackNavigatorTest, BackOnTheGameScreensPopups) {
  StartGame();
  controller().TimeLeft = 0.01f;
  Frames(2);
  ASSERT_TRUE(gameScreen().timeupPopup->IsDisplayed);
  PressBack();
  EXPECT_FALSE(gameScreen().timeupPopup->IsDisplayed);
  EXPECT_EQ(screens().CurrentScreenId(), "main");

  StartGame(1);
  FindAllWords();
  ASSERT_TRUE(gameScreen().watchAdsPopup->IsDisplayed);
  const int coins = controller().Gold;
  PressBack();
  EXPECT_EQ(controller().Gold, coins + gameScreen().rewardCoin);
  EXPECT_FALSE(gameScreen().watchAdsPopup->IsDisplayed);
  EXPECT_EQ(screens().CurrentScreenId(), "main");
  PressBack();
  EXPECT_EQ(controller().Gold, coins + gameScreen().rewardCoin) << "paid once";
}

// "Quit" on the question saves the board in progress and ends the game;
// "Keep playing" only closes the question.
TEST_F(BackNavigatorTest, QuitQuestionKeepsPlayingOrSavesAndQuits) {
  StartGame();
  const auto board = controller().ActiveBoard;
  PressBack();
  PressBack();
  ASSERT_EQ(screens().CurrentScreenId(), "home");
  PressBack();
  BackNavigator& back = Navigator();
  ASSERT_TRUE(back.quitPopup->IsDisplayed);
  back.quitNo->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(back.quitPopup->IsDisplayed);
  EXPECT_FALSE(eng().QuitRequested());

  PressBack();
  ASSERT_TRUE(back.quitPopup->IsDisplayed);
  std::filesystem::remove(controller().SaveFilePath());
  back.quitYes->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(eng().QuitRequested());
  ASSERT_TRUE(std::filesystem::exists(controller().SaveFilePath()));
  const auto saved = SaveFile::Load(controller().SaveFilePath());
  ASSERT_EQ(saved.status, SaveFile::LoadStatus::Loaded);
  EXPECT_EQ(saved.data.ActiveBoard, board);
}

}  // namespace
}  // namespace game
