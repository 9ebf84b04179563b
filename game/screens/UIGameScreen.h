#pragma once
// The game screen: the grid and word list (children of its view), the hint
// and extra-time power-ups, the free-coins button, and the end-of-board and
// time-up popups with their rewarded videos.
// Template fields: object paths "loadingObject", "loadingSpinner", "hint", "delay",
// "watchAds", "delayEffect", "watchAdsPopup", "coinObjectText",
// "watchAdsBtn", "watchAdsLoadingBtn", "watchAdsLoadingBtnImage",
// "rejectWatchAdsBtn", "timeupPopup", "continueBtn", "continueLoadingBtn",
// "continueLoadingBtnImage", "newGameBtn", "mainMenuBtn",
// "hintCostText", "delayCostText", "watchAdsCoinText"; numbers "hintCost",
// "delayCost", "timeFromDelay" (s), "watchAdsCoin", "RotateSpeed" (deg/s).

#include <string>

#include "core/Event.h"
#include "game/AdFinishState.h"
#include "game/BoardState.h"
#include "game/Random.h"
#include "game/screens/UIScreen.h"

namespace engine {
class GameObject;
class Popup;
class Text;
}  // namespace engine

namespace game {

class ILevelRedPacket;
class WordSearchController;
struct GameContent;

class UIGameScreen : public UIScreen {
 public:
  engine::GameObject* loadingObject = nullptr;
  engine::GameObject* loadingSpinner = nullptr;  // turns while loadingObject shows
  int hintCost = 30;
  int delayCost = 30;
  float timeFromDelay = 30.0f;  // seconds
  int watchAdsCoin = 20;
  engine::GameObject* hint = nullptr;
  engine::GameObject* delay = nullptr;
  engine::GameObject* watchAds = nullptr;
  engine::GameObject* delayEffect = nullptr;
  bool powerupAnimated = false;
  engine::Popup* watchAdsPopup = nullptr;
  engine::Text* coinObjectText = nullptr;
  engine::GameObject* watchAdsBtn = nullptr;
  engine::GameObject* watchAdsLoadingBtn = nullptr;
  engine::GameObject* watchAdsLoadingBtnImage = nullptr;
  engine::GameObject* rejectWatchAdsBtn = nullptr;
  engine::Popup* timeupPopup = nullptr;
  engine::GameObject* continueBtn = nullptr;
  engine::GameObject* continueLoadingBtn = nullptr;
  engine::GameObject* continueLoadingBtnImage = nullptr;
  engine::GameObject* newGameBtn = nullptr;
  engine::GameObject* mainMenuBtn = nullptr;
  engine::Text* hintCostText = nullptr;
  engine::Text* delayCostText = nullptr;
  engine::Text* watchAdsCoinText = nullptr;
  int RotateSpeed = 180;  // degrees per second
  int rewardCoin = 0;
  bool isGameOverAd = false;
  bool isRevived = false;

  UIGameScreen();
  ~UIGameScreen() override;

  // The cash economy's level red packet; null: no entry. Not owned.
  static ILevelRedPacket* SetLevelRedPacket(ILevelRedPacket* redPacket);
  // Costs, extra time, free-coins reward and spinner speed from the game's
  // configuration file.
  void ApplyContent(const GameContent& content);
  // Fixed seed for the 2-or-3 coin draw (tests).
  void SetSeed(std::uint64_t seed) { m_random = Random(seed); }

  void UpdateUI();
  void UpdateWatchAdsBtn();
  void UseHint();
  void UseDelay();
  void OnClickWatchAds();
  void OnWatchAdButtonClicked();
  void OnRejectWatchAdsButtonClicked();
  void Revive();
  void RejectToRevive();
  void OnNewGameButtonClicked();
  void OnMainMenuButtonClicked();
  void AddCompleteNum(const std::string& difficultyName);

  void Initialize() override;
  void OnShowing(const std::string& data) override;
  void AddReward() override;
  void RewardedAdSkipped() override;
  void RewardedAdFailed() override;
  // The back key on this screen: closes the popup shown over the board
  // (time-up: back to the main menu; board complete: the plain reward is
  // paid). False when no popup is shown.
  bool CloseTopPopup();

  void ReadFields(const engine::TemplateFields& fields) override;
  void Update() override;

 private:
  void ShowTimeUpPopup();
  [[nodiscard]] static WordSearchController* Controller();
  void ShowRewardedAd(const std::string& name);
  void StartPulse();
  void StopPulse();
  void KeepVideoButtonInStep(engine::GameObject* button, engine::GameObject* placeholder,
                             engine::GameObject* spinner);
  void Connect(engine::GameObject* object, std::function<void()> fn);

  std::vector<engine::ScopedConnection> m_connections;
  engine::ScheduleId m_watchAdsCycle = 0;
  BoardState m_lastState = BoardState::None;
  Random m_random;
};

}  // namespace game
