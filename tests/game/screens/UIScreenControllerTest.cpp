/*
 * Plays screen switches in the headless game scene and checks what follows them: the slide
 * positions, the reward's receiver, the top bar and the category list. Time moves only through the
 * fixture's frames, so each check after an animated switch first runs enough frames for the slide
 * to end. Positions are read as the anchored x of a screen, measured against the screen's own
 * width.
 */
#include <tuple>

#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/screens/CategoryListItem.h"
#include "game/screens/UIScreen.h"
#include "game/screens/UIScreenController.h"
#include "game/screens/UIScreenMain.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game {
namespace {

class UIScreenControllerTest : public ScreenFixture {
 protected:
  // Zero means the screen is in place; plus or minus one width means it is parked off to the right
  // or to the left.
  float X(const std::string& id) {
    return screens().FindScreen(id)->GetGameObject().Transform().anchoredPosition.x;
  }
  float Width(const std::string& id) {
    return screens().FindScreen(id)->GetGameObject().Transform().Size().x;
  }
};

TEST_F(UIScreenControllerTest, SlidesComeInFromTheRightForwardAndFromTheLeftBack) {
  std::vector<std::tuple<std::string, std::string, bool>> switches;
  auto connection = screens().OnSwitchingScreens.Connect(
      [&](std::string from, std::string to, bool overlay) { switches.emplace_back(from, to, overlay); });
  const float w = Width("main");
  ASSERT_GT(w, 0.0f);

  // The second argument of Show gives the direction, true for back, and the third asks for the
  // slide.
  screens().Show("main", false, true);
  EXPECT_TRUE(screens().isAnimating);
  EXPECT_FLOAT_EQ(X("main"), w) << "forward: enters from the right";
  Frames(1);
  EXPECT_GT(X("main"), 0.0f);
  EXPECT_LT(X("home"), 0.0f) << "the old screen leaves to the left";
  // A move asked for during a slide (a category tapped as the list slides
  // in) is not lost: it waits for the slide, then happens.
  screens().Show("game", false, true);
  // The id changes as soon as a slide starts, so it already names main here, while the waiting
  // move has not touched it yet.
  EXPECT_EQ(screens().CurrentScreenId(), "main");
  // A slide takes about 24 frames. With the one frame already run, the first slide ends during
  // these 30 and the waiting one starts, but it has only some 7 frames behind it, so game is
  // current and still moving. The next 30 frames finish it.
  Frames(30);  // 400 ms at 60 frames per second
  EXPECT_EQ(screens().CurrentScreenId(), "game");
  EXPECT_FLOAT_EQ(X("home"), -w) << "the first slide ended where it should";
  Frames(30);
  EXPECT_FALSE(screens().isAnimating);
  EXPECT_FLOAT_EQ(X("game"), 0.0f);
  EXPECT_FLOAT_EQ(X("main"), -w);

  screens().Show("home", true, true);
  EXPECT_FLOAT_EQ(X("home"), -w) << "back: enters from the left";
  Frames(30);
  EXPECT_FLOAT_EQ(X("home"), 0.0f);
  // Going back mirrors the forward move: the old screen leaves to the right.
  EXPECT_FLOAT_EQ(X("game"), w);

  ASSERT_EQ(switches.size(), 3u);
  EXPECT_EQ(switches[0], std::make_tuple(std::string("home"), std::string("main"), false));
  // The waiting move is reported once, and from main, the screen current when it really started,
  // not from home, which was still sliding out when it was asked for.
  EXPECT_EQ(switches[1], std::make_tuple(std::string("main"), std::string("game"), false));
  EXPECT_EQ(switches[2], std::make_tuple(std::string("game"), std::string("home"), false));
  // The callback holds a reference to the local vector, so the connection must not outlast it.
  connection.Disconnect();
}

TEST_F(UIScreenControllerTest, UnknownScreenIsLoggedAndChangesNothing) {
  wslog::Capture log;
  screens().Show("shop", false, true);
  EXPECT_TRUE(log.Contains("[UIScreenController] No UIScreen exists with the id shop"));
  EXPECT_EQ(screens().CurrentScreenId(), "home");
  EXPECT_FALSE(screens().isAnimating);
}

TEST_F(UIScreenControllerTest, RewardGoesToTheShopWhileItIsOpenElseToTheCurrentScreen) {
  ads.SetOutcome(StandInAdService::Outcome::Complete);
  StartGame();
  const int coins = controller().Gold;
  controller().ShowShop();
  // The large amount tells the two payers apart: the first AddReward may add only the controller's
  // watchAdsCoin, and the second, with the shop closed, exactly 1000 more.
  gameScreen().rewardCoin = 1000;  // would be paid by the game screen
  screens().AddReward();
  EXPECT_EQ(controller().Gold, coins + controller().watchAdsCoin);

  controller().CloseShop();
  screens().AddReward();
  EXPECT_EQ(controller().Gold, coins + controller().watchAdsCoin + 1000);
}

TEST_F(UIScreenControllerTest, TopBarFollowsTheScreensAndTheBoard) {
  engine::GameObject& back = *topBar().backButton;
  EXPECT_FLOAT_EQ(back.Transform().anchoredPosition.x, topBar().backHiddenX);
  // On home the bar shows neither the category title nor the game's part.
  EXPECT_FALSE(topBar().mainScreenContent->ActiveSelf());
  EXPECT_FALSE(topBar().gameScreenContent->ActiveSelf());
  screens().Show("main", true, true);
  Frames(30);
  EXPECT_FLOAT_EQ(back.Transform().anchoredPosition.x, topBar().backShownX);
  EXPECT_TRUE(topBar().bg->ActiveSelf());
  EXPECT_TRUE(topBar().mainScreenContent->ActiveSelf());

  controller().StartCategory(0);
  // The text changes inside StartCategory, before the board exists, so no frame is needed to see
  // it.
  EXPECT_EQ(topBar().wordsFoundText->GetText(), "Loading Board");
  screens().Show("game", false, true);
  Frames(30);
  EXPECT_TRUE(ads.GetCounts().inGame);
  ASSERT_TRUE(FramesUntilBoard());
  const std::size_t words = controller().ActiveBoard->usedWords.size();
  EXPECT_EQ(topBar().wordsFoundText->GetText(), "Found: 0/" + std::to_string(words));
  const auto& first = controller().ActiveBoard->wordPlacements.front();
  // The ends of a placed word stand in for the player's swipe across it.
  ASSERT_TRUE(controller().OnWordSelected(first.startingPosition, first.EndPosition()).has_value());
  EXPECT_EQ(topBar().wordsFoundText->GetText(), "Found: 1/" + std::to_string(words));
  EXPECT_EQ(topBar().categoryNameText->GetText(), controller().ActiveCategory()->categoryName);

  // The clock: minutes and padded seconds, the bar as the share of the start time.
  controller().TimeLeft = 65.01f;
  // One frame takes about 0.017 s off the clock, leaving about 64.99. Rounded up to whole seconds
  // that is 65, shown as 1:05.
  Frames(1);
  EXPECT_EQ(topBar().timeLeftText->GetText(), "1:05");
  // The tolerance absorbs the fraction of a second between the clock and the whole 65.
  EXPECT_NEAR(topBar().progress->fillAmount, 65.0f / controller().ActiveDifficulty()->timedModeStartTime,
              0.001f);
  controller().TimeLeft = 9.5f;
  Frames(1);
  // About 9.48 s are left and 0:10 is shown, so seconds are rounded up; rounding to the nearest
  // would give 0:09.
  EXPECT_EQ(topBar().timeLeftText->GetText(), "0:10");

  // Back from the game goes to the categories only, and may show an interstitial.
  const int interstitials = ads.GetCounts().interstitialRequests;
  topBar().OnBackButtonClicked();
  Frames(30);
  EXPECT_EQ(screens().CurrentScreenId(), "main");
  EXPECT_FALSE(ads.GetCounts().inGame);
  EXPECT_EQ(ads.GetCounts().interstitialRequests, interstitials + 1);
  // The clock stops away from the game screen.
  const float left = controller().TimeLeft;
  // These frames make a full second, far more than the float comparison would let pass if the
  // clock still ran.
  Frames(60);
  EXPECT_FLOAT_EQ(controller().TimeLeft, left);

  topBar().OnBackButtonClicked();
  Frames(30);
  EXPECT_EQ(screens().CurrentScreenId(), "home");
  EXPECT_FLOAT_EQ(back.Transform().anchoredPosition.x, topBar().backHiddenX);
  EXPECT_FALSE(topBar().bg->ActiveSelf());
}

TEST_F(UIScreenControllerTest, CategoryListShowsCompletionsAndTheContinueSection) {
  auto* main = dynamic_cast<UIScreenMain*>(screens().FindScreen("main"));
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->categoryListItems.size(), controller().categoryInfos.size());
  const std::string category = controller().categoryInfos[1].categoryName;
  // Completions are stored per category and difficulty under a joined key. Writing the count
  // before the screen is shown is enough, as the existing list items take their text from it by
  // then.
  UserDefault::getInstance().setIntegerForKey(
      category + "_" + controller().SelectedDifficulty()->difficultyName, 4);

  screens().Show("main", true, false);
  EXPECT_FALSE(main->continueContent->ActiveSelf()) << "no board in play";
  EXPECT_EQ(main->categoryListItems[1]->playerCountText->GetText(), "You have completed 4 levels.");
  EXPECT_EQ(main->categoryListItems[0]->playerCountText->GetText(), "You have completed 0 levels.");

  main->OnCategoryListItemClicked(1);
  Frames(30);
  EXPECT_EQ(screens().CurrentScreenId(), "game");
  EXPECT_EQ(controller().ActiveCategoryIndex(), 1);
  ASSERT_TRUE(FramesUntilBoard());

  // Now a board is in play, so the same call that hid the continue section before has to reveal
  // it.
  screens().Show("main", true, false);
  EXPECT_TRUE(main->continueContent->ActiveSelf());
  EXPECT_EQ(main->continueCategoryText->GetText(), category);
  EXPECT_EQ(main->continueWordsFoundText->GetText(),
            "Words Found: 0/" + std::to_string(controller().ActiveBoard->usedWords.size()));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; the
  // time itself depends on the frames run.
  EXPECT_EQ(main->continueTimeLeftText->GetText().rfind("Time Left: ", 0), 0u);
  main->OnContinueButtonClicked();
  Frames(30);
  EXPECT_EQ(screens().CurrentScreenId(), "game");
  EXPECT_EQ(controller().ActiveBoardState, BoardState::BoardActive) << "continuing does not restart";
}

}  // namespace
}  // namespace game
