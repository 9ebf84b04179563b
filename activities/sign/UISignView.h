#pragma once
// The timed sign-in slots of the day, as a list the shop's main view puts
// in place (UISignView::Create into its container). Each row shows its
// opening hour, its points and money, and by status the sign button, the
// make-up button (a video first) or the signed panel. The list asks the
// server again every 60 s while it is shown.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "activities/sign/SignData.h"
#include "engine/scene/Behaviour.h"
#include "ui/kit/RewardVideo.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

class UISignItem : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/UISignItem";

  void Awake() override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }
  void UpdateItem(const SignModule& slot);
  // Only the slot with this row's signId.
  void RefreshItem(const SignModule& slot);
  void SetPanelActive(bool getBtn, bool timeOut, bool getPanel);
  void GetRewardCallBack();
  void TimeOutCallBack();
  void SetWatchAdsState(bool enabled);
  void UpdateAdsTimes(int seconds);

  // "00:00" style opening time; value "x{0}"; money with at least 0.01.
  [[nodiscard]] static std::string TimeText(int beginHour);
  [[nodiscard]] static std::string MoneyText(int points, bool atLeastOneCent);

  engine::Text* labTime = nullptr;
  engine::Text* labValue = nullptr;
  engine::Text* labMoney = nullptr;
  engine::Button* signObj = nullptr;
  engine::Button* ReSignObj = nullptr;
  engine::Text* labReSign = nullptr;
  engine::GameObject* HadSignObj = nullptr;
  engine::CanvasGroup* group = nullptr;
  SignModule module;

 private:
  std::vector<std::string> m_missing;
};

class UISignView : public engine::Behaviour {
 public:
  static constexpr float kPollSeconds = 60.0f;
  static constexpr int kMaxUnavailable = 3;
  static constexpr const char* kTemplatePath = "Prefabs/UISignView";
  static constexpr float kRowStep = 98.0f;  // rows from the top of the list down

  [[nodiscard]] static UISignView* Instance() { return s_instance; }
  // Seconds left of the make-up cool-down (the buff timers); set by the app, returns the previous source.
  static std::function<int()> SetCoolDown(std::function<int()> secondsLeft) {
    return std::exchange(s_coolDown, std::move(secondsLeft));
  }
  // Opens the cash sign-in tasks; set by the app (none: no such button). Returns the previous.
  static std::function<void()> SetOpenCashSign(std::function<void()> open) {
    return std::exchange(s_openCashSign, std::move(open));
  }
  // The view's and its row's template components.
  static void Register();
  // The list from its template under parent; null (logged) when it does not load.
  static UISignView* Create(engine::GameObject& parent);

  void InitView();
  void SendSignData();
  static void RefreshView();
  static void UpdateSignItem();
  void UpdateItemAds();
  static void WatchAdToGetReward(int signId);
  static void WatchAdToGetRewardComplete(bool completed);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  std::map<int, UISignItem*> _itemList;
  int _signid = 0;
  int _signTimes = 0;
  engine::GameObject* content = nullptr;
  engine::GameObject* templateRow = nullptr;
  engine::GameObject* btnCashSign = nullptr;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

 private:
  UISignItem* AddRow(const SignModule& slot);
  static inline UISignView* s_instance = nullptr;
  static inline std::function<void()> s_openCashSign;
  std::vector<std::string> m_missing;
  static inline std::function<int()> s_coolDown;
  RewardVideo::Token m_alive = RewardVideo::NewToken();
  int m_pollGeneration = 0;
  int m_adsGeneration = 0;
};
