#pragma once
// The full-screen wheel (view 12) over the same data as the hub's wheel:
// it checks the day's limit and the points on the device, wants a video
// before every fifth spin, turns at a constant step to the server's slot
// and then offers the points the server paid. Laid out by its template
// (Prefabs/WheelLuckyView).

#include <array>

#include "ui/UIBaseView.h"
#include "ui/kit/RewardVideo.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class WheelLuckyView : public UIBaseView {
 public:
  static constexpr int _MaxPartItem = 6;
  static constexpr int _MaxRoundRotation = 5;
  static constexpr float _SpeedRotation = 30.0f;  // degrees per frame
  static constexpr int kSpinCost = 100;

  // The component's type name in templates, and the view's template.
  static void Register();
  [[nodiscard]] static float TargetAngle(int slot) {
    return 360.0f / _MaxPartItem * static_cast<float>(slot) + _MaxRoundRotation * 360.0f;
  }

  void Awake() override;
  void InitView(ENUM_VIEWS id) override;
  void InitView(ENUM_VIEWS id, const ViewParams&) override { InitView(id); }
  void RefreshView() override;
  void OnClickSpin();
  void Spin();
  void Claim();
  void Update() override;
  void OnDestroy() override;

  engine::GameObject* wheel = nullptr;
  std::array<engine::Text*, 6> labels{};
  engine::Text* labToday = nullptr;
  engine::Text* labScore = nullptr;
  engine::GameObject* rewardPanel = nullptr;
  engine::Text* labReward = nullptr;
  bool busy = false;
  bool turning = false;
  float angle = 0;
  float target = 0;
  int addScore = 0;

 private:
  void OnResult(int prizeId, int points);
  RewardVideo::Token m_alive = RewardVideo::NewToken();
};
