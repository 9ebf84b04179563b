#pragma once
// A prompt that pops in (scale 0 -> 1 over `duration`), stays 1 s, pops out
// and removes itself. Laid out in Prefabs/Prompt; the floating hint in
// Prefabs/HintDialog.

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}  // namespace engine

class PromptView : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Prompt";
  float duration = 0.5f;  // s of each scale step
  static constexpr float kStaySeconds = 1.0f;
  void SetText(const std::string& text);
  void Awake() override;
  void Update() override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

 private:
  std::vector<std::string> m_missing;
  std::string m_text;  // shown once bound
  engine::Text* m_label = nullptr;
  float m_elapsed = 0.0f;
};

class PromptController : public engine::Behaviour {
 public:
  // The prompt from its template under this object; null, logged, when the
  // template does not load.
  PromptView* Show(const std::string& msg);
};

// A floating text that drifts up 0.01 units per frame and is gone after
// `time_` seconds.
class HintDialog : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/HintDialog";
  float time_ = 3.0f;
  // The hint from its template under parent; null, logged, when the
  // template does not load.
  static HintDialog* Show(engine::GameObject& parent, const std::string& text);
  void Update() override;

 private:
  float m_elapsed = 0.0f;
};
