#pragma once
// A prompt that pops in (scale 0 -> 1 over `duration`), stays 1 s, pops out
// and removes itself.

#include <string>

#include "engine/scene/Behaviour.h"

class PromptView : public engine::Behaviour {
 public:
  float duration = 0.5f;  // s of each scale step
  static constexpr float kStaySeconds = 1.0f;
  void SetText(const std::string& text);
  void Update() override;

 private:
  float m_elapsed = 0.0f;
};

class PromptController : public engine::Behaviour {
 public:
  PromptView& Show(const std::string& msg);
};

// A floating text that drifts up 0.01 units per frame and is gone after
// `time_` seconds.
class HintDialog : public engine::Behaviour {
 public:
  float time_ = 3.0f;
  static HintDialog& Show(engine::GameObject& parent, const std::string& text);
  void Update() override;

 private:
  float m_elapsed = 0.0f;
};
