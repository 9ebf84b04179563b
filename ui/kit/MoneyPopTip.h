#pragma once
// The floating gain tip shown after every payout: it rises from below the
// centre while fading in (1 s), stays 1 s and goes. Tips on screen at the
// same time stack 100 units apart downwards.
//
//   MoneyPopTip::ShowAddMoney(500);        // "500" and "About 0.05 USD"
//   MoneyPopTip::ShowAddMoney("+1 Coin");  // a free text, no red packet
//
// Tips (Prefabs/MoneyPopTip) go into the view controller's centre
// container; without a controller nothing is shown. The points count up
// with a short burst of coins.

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class MoneyPopTip : public engine::Behaviour {
 public:
  static constexpr float kStartY = -100.0f;
  static constexpr float kStep = 100.0f;
  static constexpr int kRiseMs = 1000;
  static constexpr float kLifeSeconds = 2.0f;

  static MoneyPopTip* ShowAddMoney(int points);
  static MoneyPopTip* ShowAddMoney(const std::string& text);
  static MoneyPopTip* ShowAddAmount(double yuan);
  static MoneyPopTip* ShowAddCatchTip(int count);

  static constexpr const char* kTemplatePath = "Prefabs/MoneyPopTip";
  static constexpr float kCountSeconds = 0.8f;  // the points count up this long

  // Binds the children of the tip's template.
  void Awake() override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  engine::Text* labScore = nullptr;
  engine::Text* labMoney = nullptr;
  engine::Text* labReward = nullptr;
  engine::Image* imBg = nullptr;
  engine::Image* imgRed = nullptr;

  static inline int PosIndex = 0;  // tips on screen
  static inline bool isAnimationFinish = true;

  // The y the tip rises to.
  [[nodiscard]] float TargetY() const { return m_targetY; }

 private:
  static MoneyPopTip* Create(const std::string& name);
  void Play();

  float m_targetY = 0.0f;
  std::vector<std::string> m_missing;
};
