#pragma once
// The floating toast: rises 200 units to its place while fading in over
// 0.5 s, stays 1 s, then removes itself.

#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class CanvasGroup;
}

class PopTip : public engine::Behaviour {
 public:
  static constexpr float kRise = 200.0f;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kStaySeconds = 1.0f;

  // On the cash canvas's top layer; nothing without a view controller.
  static PopTip* ShowTip(const std::string& text);
  // Under the given parent.
  static PopTip& ShowTip(engine::GameObject& parent, const std::string& text);

  void Update() override;
  [[nodiscard]] float Elapsed() const { return m_elapsed; }

 private:
  engine::CanvasGroup* m_group = nullptr;
  float m_elapsed = 0.0f;
  float m_anchorY = 0.0f;
};
