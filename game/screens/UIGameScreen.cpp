/*
 * Runs a board from loading to its end: power-ups, the free-coins button, the completion and
 * time-up popups, and the rewarded videos behind them. UpdateUI compares the controller's state
 * with the last one seen and runs the end-of-board steps only when a state is entered. A button
 * that starts a video first sets isGameOverAd, isRevived and rewardCoin as its case needs, because
 * AddReward, RewardedAdSkipped and RewardedAdFailed read them to tell which offer the result
 * belongs to. Update keeps the video buttons matched to the ad service while a popup's state
 * lasts.
 */
#include "game/screens/UIGameScreen.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/tween/Popup.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameContent.h"
#include "game/IAdService.h"
#include "game/IEventTracker.h"
#include "game/WordSearchController.h"
#include "game/grid/CharacterGrid.h"
#include "game/screens/CompletionCounter.h"
#include "game/screens/ILevelRedPacket.h"
#include "game/screens/Celebration.h"
#include "game/screens/DragGuide.h"
#include "game/screens/ScreenHaptics.h"
#include "game/screens/ScreenSounds.h"
#include "game/screens/UIScreenController.h"

namespace game {

namespace {
// Shared by all game screens; while it is null, the red packet step on completion is skipped.
ILevelRedPacket* g_redPacket = nullptr;
constexpr float kPulseScale = 1.12f;
constexpr std::int64_t kPulseMs = 600;
constexpr float kWatchAdsInterval = 5.0f;  // seconds between free-coins button checks
}  // namespace

UIGameScreen::UIGameScreen() {
  id = UIScreenController::GameScreenId;
}
UIGameScreen::~UIGameScreen() = default;

ILevelRedPacket* UIGameScreen::SetLevelRedPacket(ILevelRedPacket* redPacket) {
  // Hands back the previous pointer, so a caller can put it back later.
  return std::exchange(g_redPacket, redPacket);
}

WordSearchController* UIGameScreen::Controller() {
  return WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
}

// Replaces the values taken from the template, so it has to run after ReadFields to take effect.
// The labels are written here as well as in Initialize, which keeps them right whichever of the
// two runs last.
void UIGameScreen::ApplyContent(const GameContent& content) {
  hintCost = content.hintCost;
  delayCost = content.delayCost;
  timeFromDelay = content.timeFromDelay;
  watchAdsCoin = content.gameWatchAdsCoin;
  RotateSpeed = content.RotateSpeed;
  if (hintCostText != nullptr) hintCostText->SetText(std::to_string(hintCost));
  if (delayCostText != nullptr) delayCostText->SetText(std::to_string(delayCost));
  if (watchAdsCoinText != nullptr) watchAdsCoinText->SetText("+" + std::to_string(watchAdsCoin));
}

void UIGameScreen::ReadFields(const engine::TemplateFields& fields) {
  UIScreen::ReadFields(fields);
  loadingObject = fields.Object("loadingObject");
  loadingSpinner = fields.Object("loadingSpinner");
  hintCost = fields.Int("hintCost", hintCost);
  delayCost = fields.Int("delayCost", delayCost);
  timeFromDelay = fields.Float("timeFromDelay", timeFromDelay);
  watchAdsCoin = fields.Int("watchAdsCoin", watchAdsCoin);
  RotateSpeed = fields.Int("RotateSpeed", RotateSpeed);
  hint = fields.Object("hint");
  delay = fields.Object("delay");
  watchAds = fields.Object("watchAds");
  delayEffect = fields.Object("delayEffect");
  watchAdsPopup = fields.ComponentRef<engine::Popup>("watchAdsPopup");
  coinObjectText = fields.ComponentRef<engine::Text>("coinObjectText");
  watchAdsBtn = fields.Object("watchAdsBtn");
  watchAdsLoadingBtn = fields.Object("watchAdsLoadingBtn");
  watchAdsLoadingBtnImage = fields.Object("watchAdsLoadingBtnImage");
  rejectWatchAdsBtn = fields.Object("rejectWatchAdsBtn");
  timeupPopup = fields.ComponentRef<engine::Popup>("timeupPopup");
  continueBtn = fields.Object("continueBtn");
  continueLoadingBtn = fields.Object("continueLoadingBtn");
  continueLoadingBtnImage = fields.Object("continueLoadingBtnImage");
  newGameBtn = fields.Object("newGameBtn");
  mainMenuBtn = fields.Object("mainMenuBtn");
  hintCostText = fields.ComponentRef<engine::Text>("hintCostText");
  delayCostText = fields.ComponentRef<engine::Text>("delayCostText");
  watchAdsCoinText = fields.ComponentRef<engine::Text>("watchAdsCoinText");
}

// Objects that are missing or carry no Button are skipped, so a template may leave controls out.
// The connection is stored in m_connections, since a ScopedConnection disconnects when it is
// destroyed.
void UIGameScreen::Connect(engine::GameObject* object, std::function<void()> fn) {
  if (object == nullptr) return;
  auto* button = object->GetComponent<engine::Button>();
  if (button == nullptr) return;
  m_connections.emplace_back(button->onClick.Connect([fn = std::move(fn)] {
    ScreenSounds::Click();
    // The click sound comes before the action, so it is heard even when the action returns early.
    fn();
  }));
}

void UIGameScreen::Initialize() {
  Connect(hint, [this] { UseHint(); });
  Connect(delay, [this] { UseDelay(); });
  Connect(watchAds, [this] { OnClickWatchAds(); });
  Connect(watchAdsBtn, [this] { OnWatchAdButtonClicked(); });
  Connect(rejectWatchAdsBtn, [this] { OnRejectWatchAdsButtonClicked(); });
  Connect(continueBtn, [this] { Revive(); });
  Connect(newGameBtn, [this] { RejectToRevive(); });
  Connect(mainMenuBtn, [this] { OnMainMenuButtonClicked(); });
  if (hintCostText != nullptr) hintCostText->SetText(std::to_string(hintCost));
  if (delayCostText != nullptr) delayCostText->SetText(std::to_string(delayCost));
  if (watchAdsCoinText != nullptr) watchAdsCoinText->SetText("+" + std::to_string(watchAdsCoin));

  if (auto* controller = Controller()) {
    m_connections.emplace_back(controller->OnBoardStateChanged.Connect([this] { UpdateUI(); }));
    m_connections.emplace_back(controller->OnWordFound.Connect([] {
      ScreenSounds::WordFound();
      ScreenHaptics::WordFound();
    }));
    if (controller->characterGrid != nullptr)
      m_connections.emplace_back(controller->characterGrid->OnWrongSelection.Connect([] {
        ScreenSounds::Wrong();
        ScreenHaptics::Wrong();
      }));
    // Takes the present state as already seen. Otherwise a board that was complete before this
    // point would be paid on the first UpdateUI.
    m_lastState = controller->ActiveBoardState;
  }
  // Checked once right away, because the repeating call first fires after 5 seconds.
  UpdateWatchAdsBtn();
  m_watchAdsCycle = InvokeRepeating(kWatchAdsInterval, kWatchAdsInterval, [this] { UpdateWatchAdsBtn(); });
}

void UIGameScreen::OnShowing(const std::string&) {
  UpdateUI();
}

void UIGameScreen::UpdateUI() {
  auto* controller = Controller();
  if (controller == nullptr) return;
  const BoardState state = controller->ActiveBoardState;
  // The end-of-board actions run once, on entering the state: showing the
  // screen again must not pay or count a board twice.
  const bool entered = state != m_lastState;
  // Stored before any action below runs, so a state change raised from inside one of them is
  // compared with this state and does not repeat its steps.
  m_lastState = state;

  if (loadingObject != nullptr) loadingObject->SetActive(state == BoardState::Generating);
  // Extra time only means something against a clock.
  if (delay != nullptr && delay->ActiveSelf() != controller->IsTimedMode()) delay->SetActive(controller->IsTimedMode());
  if (entered && state == BoardState::Generating) {
    // A new board: no reward of the last one is still waiting for a video.
    isGameOverAd = false;
    isRevived = false;
  }
  // Both states close the popups, so a board that becomes active without a generating step also
  // starts clear of them.
  if (entered && (state == BoardState::Generating || state == BoardState::BoardActive)) {
    if (watchAdsPopup != nullptr) watchAdsPopup->Hide(false);
    if (timeupPopup != nullptr) timeupPopup->Hide(false);
  }
  // The very first board shows how to drag across a word.
  if (entered && state == BoardState::BoardActive && controller->characterGrid != nullptr && controller->ActiveBoard &&
      !controller->ActiveBoard->wordPlacements.empty())
    DragGuide::ShowOnce(*controller->characterGrid, controller->ActiveBoard->wordPlacements.front());
  IAdService& ads = controller->AdService();
  if (state == BoardState::Completed && entered) {
    ScreenSounds::Completed();
    // Confetti over the whole scene, the popup included.
    engine::GameObject* top = &GetGameObject();
    while (top->Parent() != nullptr && top->Parent()->Parent() != nullptr) top = top->Parent();
    // The climb stops one level below the root: for root, canvas, screen it ends at the canvas.
    // The confetti seed comes from the same generator as the coins below, so adding or removing a
    // draw here changes the coins a fixed seed gives.
    Celebration::Play(*top, m_random.Index(1 << 30));
    if (g_redPacket != nullptr && g_redPacket->GetRedPacketEntry()) g_redPacket->CreateLevelRedpackView();
    // Gives 2 or 3 coins. The amount is only held here; it is paid when the player declines the
    // video or leaves with the back key, or six times over after the video.
    rewardCoin = 2 + m_random.Index(2);
    if (coinObjectText != nullptr) coinObjectText->SetText(std::to_string(rewardCoin));
    if (watchAdsPopup != nullptr) watchAdsPopup->Show(true);
    if (const DifficultyInfo* difficulty = controller->ActiveDifficulty())
      AddCompleteNum(difficulty->difficultyName);
    ads.ShowInterstitialAdProb2();
    const bool ready = ads.IsRewardReady();
    // Exactly one of the button and its loading placeholder is on; Update swaps them when a video
    // becomes ready or stops being so.
    if (watchAdsBtn != nullptr) watchAdsBtn->SetActive(ready);
    if (watchAdsLoadingBtn != nullptr) watchAdsLoadingBtn->SetActive(!ready);
  } else if (state == BoardState::TimesUp && entered) {
    ScreenSounds::TimeUp();
    ads.ShowInterstitialAdProb2();
    ShowTimeUpPopup();
  }
}

// Called every frame while an end popup's state lasts, so SetActive is called only when the
// current state differs from the wanted one.
void UIGameScreen::KeepVideoButtonInStep(engine::GameObject* button, engine::GameObject* placeholder,
                                         engine::GameObject* spinner) {
  auto* controller = Controller();
  if (controller == nullptr) return;
  const bool ready = controller->AdService().IsRewardReady();
  if (button != nullptr && button->ActiveSelf() != ready) button->SetActive(ready);
  if (placeholder != nullptr && placeholder->ActiveSelf() == ready) placeholder->SetActive(!ready);
  if (spinner != nullptr && GetEngine() != nullptr) {
    // Clockwise: rotation grows counter-clockwise.
    float& angle = spinner->Transform().rotation;
    // At 180 degrees per second a frame of 0.02 s turns the spinner by 3.6 degrees. Passing -360
    // adds one full turn, so -361 becomes -1 and the angle stays small over a long wait.
    angle -= static_cast<float>(RotateSpeed) * GetClock().DeltaTime();
    if (angle <= -360.0f) angle += 360.0f;
  }
}

void UIGameScreen::Update() {
  auto* controller = Controller();
  if (controller == nullptr) return;
  if (loadingSpinner != nullptr && loadingObject != nullptr && loadingObject->ActiveSelf())
    loadingSpinner->Transform().rotation -= static_cast<float>(RotateSpeed) * GetClock().DeltaTime();
  // The state decides which popup's button is kept up to date; in other states neither is touched.
  if (controller->ActiveBoardState == BoardState::Completed)
    KeepVideoButtonInStep(watchAdsBtn, watchAdsLoadingBtn, watchAdsLoadingBtnImage);
  else if (controller->ActiveBoardState == BoardState::TimesUp)
    KeepVideoButtonInStep(continueBtn, continueLoadingBtn, continueLoadingBtnImage);
}

// Grows the free-coins button from 1 to 1.12 on both axes and back, to draw the eye when the
// player cannot pay for a hint.
void UIGameScreen::StartPulse() {
  if (watchAds == nullptr) return;
  engine::Tween::ScaleX(*watchAds, engine::TweenStyle::Linear, 1.0f, kPulseScale, kPulseMs,
                        engine::LoopType::Reverse);
  engine::Tween::ScaleY(*watchAds, engine::TweenStyle::Linear, 1.0f, kPulseScale, kPulseMs,
                        engine::LoopType::Reverse);
}

void UIGameScreen::StopPulse() {
  if (watchAds == nullptr) return;
  engine::Tween::Stop(*watchAds, engine::TweenType::ScaleX);
  engine::Tween::Stop(*watchAds, engine::TweenType::ScaleY);
  // Stopping may leave the button at some scale between 1 and 1.12, so it is set back to normal
  // size.
  watchAds->Transform().localScale = {1.0f, 1.0f};
}

void UIGameScreen::UpdateWatchAdsBtn() {
  auto* controller = Controller();
  if (controller == nullptr) return;
  const bool ready = controller->AdService().IsRewardReady();
  // powerupAnimated makes the pulse start once and not afresh at each 5-second check. With a hint
  // cost of 30, 29 gold starts it if a video is ready, and 30 gold ends it.
  if (ready && controller->Gold < hintCost && !powerupAnimated) {
    StartPulse();
    powerupAnimated = true;
  }
  if (controller->Gold >= hintCost && powerupAnimated) {
    StopPulse();
    powerupAnimated = false;
  }
  // The button is offered only while a video is ready, whatever the player's gold.
  if (watchAds != nullptr) watchAds->SetActive(ready);
}

void UIGameScreen::UseHint() {
  auto* controller = Controller();
  if (controller == nullptr) return;
  // The hint on the board is still for a word to find: showing it again
  // costs nothing.
  if (controller->HasActiveHint()) {
    controller->HighlightHintWord();
    return;
  }
  // Gold equal to the cost is enough: 30 buys a hint at 30, while 29 opens the shop and takes
  // nothing.
  if (controller->Gold < hintCost) {
    // Clears the end-of-board mark, so a reward arriving after the shop opens is not multiplied
    // and does not start a new game.
    isGameOverAd = false;
    controller->ShowShop();
    return;
  }
  controller->ConsumeGold(hintCost);
  controller->HighlightHintWord();
  controller->OnHintBought.Invoke();
  controller->EventTracker().TrackEvent("use_hint", "1");
}

void UIGameScreen::UseDelay() {
  auto* controller = Controller();
  if (controller == nullptr) return;
  // The same rule as for the hint: too little gold leads to the shop and leaves the clock alone.
  if (controller->Gold < delayCost) {
    isGameOverAd = false;
    controller->ShowShop();
    return;
  }
  controller->ConsumeGold(delayCost);
  controller->AddLeftTime(timeFromDelay);
  if (delayEffect != nullptr) {
    // Switched off and on again, so a second purchase while the effect still shows starts it
    // afresh.
    delayEffect->SetActive(false);
    delayEffect->SetActive(true);
    if (GetEngine() != nullptr) {
      engine::Tween::ScaleX(*delayEffect, engine::TweenStyle::EaseOut, 1.6f, 1.0f, 400);
      engine::Tween::ScaleY(*delayEffect, engine::TweenStyle::EaseOut, 1.6f, 1.0f, 400);
      // The fade takes 600 ms and the shrink from 1.6 to 1 takes 400 ms, so the effect reaches
      // normal size before it is gone.
      engine::Tween::CanvasGroupAlpha(*delayEffect, engine::TweenStyle::EaseIn, 1.0f, 0.0f, 600);
    }
  }
  controller->EventTracker().TrackEvent("add_time", "1");
}

void UIGameScreen::ShowRewardedAd(const std::string& name) {
  if (auto* controller = Controller()) controller->ShowRewardedVideo(name);
}

void UIGameScreen::OnClickWatchAds() {
  // With this flag and isRevived both down, AddReward takes its last branch and pays rewardCoin as
  // it stands.
  isGameOverAd = false;
  rewardCoin = watchAdsCoin;  // before the video, which may report at once
  ShowRewardedAd("reward_icon");
}

void UIGameScreen::OnWatchAdButtonClicked() {
  // Marks the video as the end-of-board one. rewardCoin is left alone, since it holds the 2 or 3
  // coins that AddReward multiplies.
  isGameOverAd = true;
  // Hidden first: a video that cannot be shown brings it straight back.
  if (watchAdsPopup != nullptr) watchAdsPopup->Hide(true);
  ShowRewardedAd("reward_x");
}

void UIGameScreen::OnRejectWatchAdsButtonClicked() {
  // Pays the plain 2 or 3 coins before the next board starts in the same category.
  if (auto* controller = Controller()) controller->AddGold(rewardCoin);
  ScreenSounds::Coins();
  if (watchAdsPopup != nullptr) watchAdsPopup->Hide(true);
  OnNewGameButtonClicked();
}

void UIGameScreen::Revive() {
  if (timeupPopup != nullptr) timeupPopup->Hide(true);
  // The flag goes up before the video starts, so a result reported at once
  // still reaches the revive.
  isRevived = true;
  ShowRewardedAd("reward_revive");
}

// Tells the caller whether the back key was used up here. The time-up popup is tested first and
// pays nothing; the completion popup pays before the main screen is shown.
bool UIGameScreen::CloseTopPopup() {
  if (timeupPopup != nullptr && timeupPopup->IsDisplayed) {
    OnMainMenuButtonClicked();
    return true;
  }
  if (watchAdsPopup != nullptr && watchAdsPopup->IsDisplayed) {
    // Leaving the finished board takes the reward it showed, once.
    if (auto* controller = Controller()) controller->AddGold(rewardCoin);
    ScreenSounds::Coins();
    watchAdsPopup->Hide(true);
    if (auto* screens = UIScreenController::Exists() ? UIScreenController::Instance() : nullptr)
      screens->Show(UIScreenController::MainScreenId, true, true);
    return true;
  }
  return false;
}

void UIGameScreen::RejectToRevive() {
  if (timeupPopup != nullptr) timeupPopup->Hide(true);
  OnNewGameButtonClicked();
}

void UIGameScreen::OnNewGameButtonClicked() {
  auto* controller = Controller();
  // Without an active category no board is started, but the two flags are still cleared, so a
  // later video result is not tied to the old board.
  if (controller != nullptr && controller->ActiveCategory() != nullptr)
    controller->StartCategory(*controller->ActiveCategory());
  isGameOverAd = false;
  isRevived = false;
}

void UIGameScreen::OnMainMenuButtonClicked() {
  // The time-up popup's choice: it closes like the other two.
  if (timeupPopup != nullptr && timeupPopup->IsDisplayed) timeupPopup->Hide(true);
  if (auto* screens = UIScreenController::Exists() ? UIScreenController::Instance() : nullptr)
    screens->Show(UIScreenController::MainScreenId, true, true);
}

// isGameOverAd is tested before isRevived, so the end-of-board reward wins if both are up.
void UIGameScreen::AddReward() {
  auto* controller = Controller();
  if (controller == nullptr) return;
  if (isGameOverAd) {
    // Clears the flags and starts the next board. Entering the generating state does not touch
    // rewardCoin, so the amount is still there for the next line.
    OnNewGameButtonClicked();
    // A draw of 2 pays 12 coins and a draw of 3 pays 18. The next completed board overwrites the
    // raised value.
    rewardCoin = 6 * rewardCoin;
    controller->AddGold(rewardCoin);
    ScreenSounds::Coins();
  } else if (isRevived) {
    // The revive adds the same time as the extra-time power-up, 30 seconds by default, but takes
    // no gold. The flag is then lowered, so the next reward is not taken for a revive.
    controller->Revive(timeFromDelay);
    isRevived = false;
  } else {
    if (controller->finishWatchAdsPopup != nullptr)
      if (auto* popup = controller->finishWatchAdsPopup->GetComponent<engine::Popup>()) popup->Show(true);
    controller->AddGold(rewardCoin);
    ScreenSounds::Coins();
  }
}

void UIGameScreen::RewardedAdSkipped() {
  if (isRevived) {
    // Skipping the revive video keeps the board: back to the time-up choice.
    isRevived = false;
    ShowTimeUpPopup();
    return;
  }
  // Skipping the end-of-board video forfeits the coins and moves on to a new board. A skipped
  // free-coins video changes nothing.
  if (isGameOverAd) OnNewGameButtonClicked();
}

void UIGameScreen::RewardedAdFailed() {
  // Nothing was shown: the popup that asked for the video comes back.
  if (isRevived) {
    isRevived = false;
    ShowTimeUpPopup();
  } else if (isGameOverAd) {
    // The coins stay in rewardCoin, so the player can still take the plain reward or try the video
    // again. This differs from a skip, which gives them up.
    isGameOverAd = false;
    if (watchAdsPopup != nullptr) watchAdsPopup->Show(true);
  }
}

void UIGameScreen::ShowTimeUpPopup() {
  auto* controller = Controller();
  // A video result can arrive after the board has moved on; the popup opens only while the time is
  // still up.
  if (controller == nullptr || controller->ActiveBoardState != BoardState::TimesUp) return;
  if (timeupPopup != nullptr) timeupPopup->Show(true);
  const bool ready = controller->AdService().IsRewardReady();
  if (continueBtn != nullptr) continueBtn->SetActive(ready);
  if (continueLoadingBtn != nullptr) continueLoadingBtn->SetActive(!ready);
}

void UIGameScreen::AddCompleteNum(const std::string& difficultyName) {
  auto* controller = Controller();
  const CategoryInfo* category = controller ? controller->ActiveCategory() : nullptr;
  // A missing controller also ends here, because it leaves the category null. The callback below
  // can therefore use the controller without a check of its own.
  if (category == nullptr) return;
  CompletionCounter::AddCompleteNum(category->categoryName, difficultyName,
                                    [controller](const std::string& name, const std::string& value) {
                                      controller->EventTracker().TrackEvent(name, value);
                                    });
}

}  // namespace game
