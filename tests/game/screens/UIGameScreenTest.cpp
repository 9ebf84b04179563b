#include "engine/core/ScopedHook.h"
#include "game/screens/ILevelRedPacket.h"
#include "game/screens/UIGameScreen.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game {
namespace {

using Outcome = StandInAdService::Outcome;

class UIGameScreenTest : public ScreenFixture {
 protected:
  void CompleteBoard() {
    FindAllWords();
    ASSERT_EQ(controller().ActiveBoardState, BoardState::Completed);
  }
};

TEST_F(UIGameScreenTest, CompletingABoardOffersTwoOrThreeCoinsAndCountsTheBoard) {
  StartGame();
  CompleteBoard();
  EXPECT_TRUE(gameScreen().watchAdsPopup->IsDisplayed);
  EXPECT_TRUE(gameScreen().rewardCoin == 2 || gameScreen().rewardCoin == 3);
  EXPECT_EQ(ads.GetCounts().interstitialRequests, 1);
  // No video ready: the placeholder replaces the x6 button.
  EXPECT_FALSE(gameScreen().watchAdsBtn->ActiveSelf());
  EXPECT_TRUE(gameScreen().watchAdsLoadingBtn->ActiveSelf());
  const std::string difficulty = controller().ActiveDifficulty()->difficultyName;
  EXPECT_EQ(UserDefault::getInstance().getIntegerForKey(controller().ActiveCategory()->categoryName + "_" +
                                                        difficulty),
            1);
  EXPECT_EQ(UserDefault::getInstance().getIntegerForKey(difficulty), 1);

  // Showing the screen again pays and counts nothing more.
  screens().Show("main", true, false);
  screens().Show("game", false, false);
  EXPECT_EQ(UserDefault::getInstance().getIntegerForKey(difficulty), 1);
}

// How the end-of-board choice ends: coins paid and whether a new board of
// the same category starts.
TEST_F(UIGameScreenTest, EndOfBoardChoices) {
  struct Case {
    const char* name;
    Outcome outcome;
    bool video;  // pressed the x6 video (else the plain reward)
    int multiplier;
  };
  const Case cases[] = {
      {"plain reward", Outcome::None, false, 1},
      {"video watched", Outcome::Complete, true, 6},
      {"video skipped", Outcome::Skip, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ads.SetOutcome(c.outcome);
    StartGame(2);
    const int category = controller().ActiveCategoryIndex();
    CompleteBoard();
    const int coins = controller().Gold;
    const int reward = gameScreen().rewardCoin;
    if (c.video)
      gameScreen().OnWatchAdButtonClicked();
    else
      gameScreen().OnRejectWatchAdsButtonClicked();
    EXPECT_FALSE(gameScreen().watchAdsPopup->IsDisplayed);
    EXPECT_EQ(controller().Gold, coins + c.multiplier * reward);
    EXPECT_EQ(controller().ActiveBoardState, BoardState::Generating) << "a new board is on its way";
    EXPECT_EQ(controller().ActiveCategoryIndex(), category);
    EXPECT_FALSE(gameScreen().isGameOverAd);
    ASSERT_TRUE(FramesUntilBoard());
  }
}

// Watching the revive video revives the board; skipping it or having no
// video to show brings the time-up choice back, with the board kept.
TEST_F(UIGameScreenTest, TimeUpOffersARevive) {
  struct Case {
    const char* name;
    Outcome outcome;
    BoardState after;
    bool popupBack;
  };
  const Case cases[] = {
      {"revive watched", Outcome::Complete, BoardState::BoardActive, false},
      {"revive skipped: the choice comes back", Outcome::Skip, BoardState::TimesUp, true},
      {"no video: the choice comes back", Outcome::None, BoardState::TimesUp, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ads.SetOutcome(c.outcome);
    StartGame();
    ASSERT_TRUE(controller().IsTimedMode());
    const auto board = controller().ActiveBoard;
    controller().TimeLeft = 0.01f;
    Frames(2);
    ASSERT_EQ(controller().ActiveBoardState, BoardState::TimesUp);
    EXPECT_TRUE(gameScreen().timeupPopup->IsDisplayed);
    EXPECT_EQ(gameScreen().continueBtn->ActiveSelf(), c.outcome != Outcome::None);

    gameScreen().Revive();
    EXPECT_EQ(gameScreen().timeupPopup->IsDisplayed, c.popupBack);
    EXPECT_EQ(controller().ActiveBoardState, c.after);
    EXPECT_EQ(controller().ActiveBoard, board) << "the board is kept";
    if (c.after == BoardState::BoardActive) {
      EXPECT_FLOAT_EQ(controller().TimeLeft, gameScreen().timeFromDelay);
      EXPECT_NE(gameScreen().timeFromDelay, controller().ActiveDifficulty()->timedModeStartTime);
    }
    EXPECT_FALSE(gameScreen().isRevived) << "the flag ends with its video";
    gameScreen().OnNewGameButtonClicked();
    ASSERT_TRUE(FramesUntilBoard());
  }
}

// A reward flag lives as long as its video: a revive or x6 video that could
// not be shown leaves nothing behind for the next video or the next board.
TEST_F(UIGameScreenTest, RewardFlagsNeverOutliveTheirVideo) {
  // Revive with no video, then a new board by category: the free-coins video
  // pays its coins, and a later revive revives.
  ads.SetOutcome(Outcome::None);
  StartGame();
  controller().TimeLeft = 0.01f;
  Frames(2);
  ASSERT_EQ(controller().ActiveBoardState, BoardState::TimesUp);
  gameScreen().Revive();
  EXPECT_FALSE(gameScreen().isRevived);
  EXPECT_TRUE(gameScreen().timeupPopup->IsDisplayed) << "the popup comes back";
  controller().StartCategory(0);
  ASSERT_TRUE(FramesUntilBoard());

  ads.SetOutcome(Outcome::Complete);
  const int coins = controller().Gold;
  gameScreen().OnClickWatchAds();
  EXPECT_EQ(controller().Gold, coins + gameScreen().watchAdsCoin);
  controller().CloseFinishWatchAds();  // "Coins added!" holds the clock until closed

  const auto board = controller().ActiveBoard;
  controller().TimeLeft = 0.01f;
  Frames(2);
  ASSERT_EQ(controller().ActiveBoardState, BoardState::TimesUp);
  gameScreen().Revive();
  EXPECT_EQ(controller().ActiveBoardState, BoardState::BoardActive);
  EXPECT_EQ(controller().ActiveBoard, board);

  // The x6 video of a completed board with no video: the choice comes back
  // and the flag is gone.
  ads.SetOutcome(Outcome::None);
  FindAllWords();
  ASSERT_EQ(controller().ActiveBoardState, BoardState::Completed);
  gameScreen().OnWatchAdButtonClicked();
  EXPECT_FALSE(gameScreen().isGameOverAd);
  EXPECT_TRUE(gameScreen().watchAdsPopup->IsDisplayed);
  // A new board clears any flag left by a video still out.
  gameScreen().isGameOverAd = gameScreen().isRevived = true;
  gameScreen().OnRejectWatchAdsButtonClicked();
  EXPECT_FALSE(gameScreen().isGameOverAd);
  EXPECT_FALSE(gameScreen().isRevived);
  ASSERT_TRUE(FramesUntilBoard());
}

TEST_F(UIGameScreenTest, HintAndExtraTimeNeedTheirCost) {
  StartGame();
  // Too poor: the shop opens, nothing is spent.
  controller().Gold = gameScreen().hintCost - 1;
  gameScreen().UseHint();
  EXPECT_TRUE(controller().isShowShop);
  EXPECT_FALSE(controller().CurHint.has_value());
  EXPECT_EQ(controller().Gold, gameScreen().hintCost - 1);
  controller().CloseShop();

  controller().Gold = gameScreen().hintCost + gameScreen().delayCost;
  gameScreen().UseHint();
  ASSERT_TRUE(controller().CurHint.has_value());
  EXPECT_EQ(controller().Gold, gameScreen().delayCost);
  EXPECT_EQ(tracker.Count("use_hint"), 1);
  // A second hint while the first word is still to find shows the same
  // word again and costs nothing.
  const auto hinted = controller().CurHint;
  gameScreen().UseHint();
  EXPECT_EQ(controller().CurHint, hinted);
  EXPECT_EQ(controller().Gold, gameScreen().delayCost);
  EXPECT_FALSE(controller().isShowShop);
  EXPECT_EQ(tracker.Count("use_hint"), 1);

  const float start = controller().ActiveDifficulty()->timedModeStartTime;
  controller().TimeLeft = start - 100.0f;
  gameScreen().UseDelay();
  EXPECT_EQ(controller().Gold, 0);
  EXPECT_FLOAT_EQ(controller().TimeLeft, std::min(start, start - 100.0f + gameScreen().timeFromDelay));
  EXPECT_EQ(tracker.Count("add_time"), 1);

  const float before = controller().TimeLeft;
  gameScreen().UseDelay();
  EXPECT_TRUE(controller().isShowShop);
  EXPECT_FLOAT_EQ(controller().TimeLeft, before);
}

TEST_F(UIGameScreenTest, FreeCoinsVideoPaysTheScreensRewardAndShowsTheConfirmation) {
  ads.SetOutcome(Outcome::Complete);
  StartGame();
  const int coins = controller().Gold;
  gameScreen().OnClickWatchAds();
  EXPECT_EQ(ads.GetCounts().lastRewardedName, "reward_icon");
  EXPECT_EQ(controller().Gold, coins + gameScreen().watchAdsCoin);
  EXPECT_TRUE(controller().finishWatchAdsPopup->GetComponent<engine::Popup>()->IsDisplayed);
  EXPECT_EQ(tracker.Count("RewardedAdCompleted_"), 1);
}

TEST_F(UIGameScreenTest, FreeCoinsButtonPulsesOnlyWhileAVideoIsReadyAndAHintIsUnaffordable) {
  StartGame();
  gameScreen().UpdateWatchAdsBtn();
  EXPECT_FALSE(gameScreen().watchAds->ActiveSelf()) << "no video: no button";
  EXPECT_FALSE(gameScreen().powerupAnimated);

  ads.SetOutcome(Outcome::Complete);
  controller().Gold = 0;
  gameScreen().UpdateWatchAdsBtn();
  EXPECT_TRUE(gameScreen().watchAds->ActiveSelf());
  EXPECT_TRUE(gameScreen().powerupAnimated);

  controller().Gold = gameScreen().hintCost;
  Frames(static_cast<int>(5.2f * 60));  // the 5-second check
  EXPECT_FALSE(gameScreen().powerupAnimated);
  EXPECT_FLOAT_EQ(gameScreen().watchAds->Transform().localScale.x, 1.0f);
}

class FakeRedPacket final : public ILevelRedPacket {
 public:
  bool entry = false;
  int opened = 0;
  bool GetRedPacketEntry() override { return entry; }
  void CreateLevelRedpackView() override { ++opened; }
};

TEST_F(UIGameScreenTest, LevelRedPacketOpensOnlyWithTheEntryAvailable) {
  FakeRedPacket redPacket;
  engine::ScopedHook levelRedPacket(&UIGameScreen::SetLevelRedPacket,
                                    static_cast<ILevelRedPacket*>(&redPacket));
  for (bool entry : {false, true}) {
    SCOPED_TRACE(entry);
    redPacket.entry = entry;
    redPacket.opened = 0;
    StartGame();
    CompleteBoard();
    EXPECT_EQ(redPacket.opened, entry ? 1 : 0);
    EXPECT_TRUE(gameScreen().watchAdsPopup->IsDisplayed);
    gameScreen().OnRejectWatchAdsButtonClicked();
    ASSERT_TRUE(FramesUntilBoard());
  }
}

}  // namespace
}  // namespace game
