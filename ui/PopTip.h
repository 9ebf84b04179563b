#pragma once
// The floating toast (Prefabs/PopTip): rises 200 units to its place while fading in over
// 0.5 s, stays 1 s, then removes itself.

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class CanvasGroup;
class Text;
}

class PopTip : public engine::Behaviour {
 public:
  static constexpr float kRise = 200.0f;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kStaySeconds = 1.0f;

  static constexpr const char* kTemplatePath = "Prefabs/PopTip";

  // On the cash canvas's top layer; nothing without a view controller.
  static PopTip* ShowTip(const std::string& text);
  // Under the given parent; null, logged, when the template does not load.
  static PopTip* ShowTip(engine::GameObject& parent, const std::string& text);

  // Binds "Text" and starts hidden, below its place.
  void Awake() override;
  void Update() override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }
  [[nodiscard]] float Elapsed() const { return m_elapsed; }

 private:
  std::vector<std::string> m_missing;
  engine::Text* m_text = nullptr;
  engine::CanvasGroup* m_group = nullptr;
  float m_elapsed = 0.0f;
  float m_anchorY = 0.0f;
};
