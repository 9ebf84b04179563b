#pragma once
// The lucky wheel screen of the points hub. The spin button asks the
// server to spin (a video first before every fourth spin of the day); the
// wheel then turns five whole turns plus the slot of the prize the server
// drew, eased out over 3 s, and the payout window shows what the server paid.
// Laid out by its template (Prefabs/RedpackDialView).

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/kit/RewardVideo.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class CommonWindowManager;

class RedpackDialView : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/RedpackDialView";
  static constexpr int _cyclesNum = 5;
  static constexpr float time = 3.0f;        // seconds a spin animation lasts
  static constexpr float kBlockerSeconds = 10.0f;

  [[nodiscard]] static RedpackDialView* Instance() { return s_instance; }
  // The server's own daily spin limit for this screen (-1: none); set by the app, returns the previous source.
  static std::function<int()> SetDialMaxTimes(std::function<int()> maxTimes) {
    return std::exchange(s_maxTimes, std::move(maxTimes));
  }
  // The screen from its template under parent; null (logged) when it does not load.
  static RedpackDialView* Create(engine::GameObject& parent);
  // Shows the screen (the hub's wheel card).
  static void Open();
  // The absolute angle the wheel turns to for a slot.
  [[nodiscard]] static int RotateAngle(int slot) { return slot * 60 + _cyclesNum * 360; }
  // "Today:{0}\n " with the count in colour.
  [[nodiscard]] static std::string TodayText(int count);

  void WheelCallBack();
  void WheelUpdate(int prizeId, int addScore);
  void WheelError();
  void RunDial(int slot);
  void OpenWindow();
  void WindowCallBack();
  void OpenAdTipWindow();
  void ShowRewardedAd();
  void OnRewardedAdCompleted(bool completed);
  void BtnCloseCallback();
  void UpdateText();
  void InitView();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  engine::GameObject* imgPiece = nullptr;
  std::array<engine::Text*, 6> TextRewards{};
  engine::Text* _TextRotateCount = nullptr;
  engine::Text* _TextCurScore = nullptr;
  engine::Text* _TextBtn = nullptr;
  engine::Text* _TextOdds = nullptr;
  engine::GameObject* _ImageBlack = nullptr;
  engine::Button* spinButton = nullptr;
  CommonWindowManager* windows = nullptr;

  bool _bIsWheel = false;
  bool isRotate = true;  // at rest
  int _curPrizeId = 0;
  int _addWheelScore = 0;
  int rotateAngle = 0;
  float _last = 0;

 private:
  void Listen();
  static inline RedpackDialView* s_instance = nullptr;
  static inline std::function<int()> s_maxTimes;
  engine::TweenHandle m_turn;
  int m_blockerGeneration = 0;
  RewardVideo::Token m_alive = RewardVideo::NewToken();
  std::vector<std::string> m_missing;
};
