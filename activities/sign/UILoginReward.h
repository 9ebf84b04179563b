#pragma once
// The first-login red packet (view 15): a red envelope pops in; one tap
// rocks it open and shows the player's starting money; closing marks the
// first login done and lets the waiting game begin ("gameCallback").

#include <string>
#include <utility>
#include <vector>

#include "engine/tween/TweenRunner.h"
#include "ui/UIBaseView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class UILoginReward : public UIBaseView {
 public:
  static constexpr float kPopInSeconds = 1.0f;
  static constexpr float kRockStepSeconds = 0.3f;
  static constexpr float kRockAngles[] = {5.0f, -10.0f, 10.0f, -5.0f};  // degrees, in order
  static constexpr float kResultFromScale = 0.5f;
  static constexpr float kResultScaleSeconds = 1.0f;
  static constexpr float kResultFadeSeconds = 0.5f;
  static constexpr float kTextFadeSeconds = 0.5f;
  static constexpr const char* kTemplatePath = "Prefabs/UILoginReward";

  // The view's template component.
  static void Register();
  // The money line: "rmb_yuan" filled with the amount (two decimals); a
  // text without a {0} is the unit and follows the amount.
  [[nodiscard]] static std::string MoneyText(double money);

  void InitView(ENUM_VIEWS id, const ViewParams& dic) override;
  void InitView(ENUM_VIEWS id) override;
  // The tap on the red packet: opens it (once).
  void ButtonClick();
  // Closes the view, marks the first login done, runs "gameCallback" (once).
  void CloseView() override;

  [[nodiscard]] bool Opened() const { return m_opened; }

  engine::GameObject* redPacket = nullptr;
  engine::GameObject* resultPanel = nullptr;
  engine::Text* labMoney = nullptr;
  engine::Text* labTip = nullptr;
  engine::GameObject* btnClose = nullptr;

  // Binds the children of the view's template.
  void Awake() override;

 private:
  void Open(ENUM_VIEWS id);
  void ShowResultPanel();
  void ShowCloseButton();

  ViewParams::Action m_gameCallback;
  engine::TweenHandle m_popIn;
  bool m_opened = false;
  bool m_closed = false;
};
