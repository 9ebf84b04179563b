#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

// The hint mark on the first letter of a hinted word: while `animated` is
// on, a ring of `ringColor` circles the letter and the object's scale pulses
// between 1 and `peakScale`.
class HintPulse : public engine::Behaviour {
 public:
  bool animated = false;
  float periodSeconds = 0.8f;  // one grow-and-shrink
  float peakScale = 1.35f;
  engine::Color ringColor{1.0f, 0.55f, 0.0f, 1.0f};  // deep amber, clear on white and on the cell colours

  static constexpr const char* kRingName = "HintRing";
  // The ring object while the mark is shown; null otherwise.
  [[nodiscard]] engine::GameObject* Ring() const;

  void Update() override;

 private:
  float m_phase = 0.0f;
  bool m_wasAnimated = false;
  void ShowRing(bool shown);
};

}  // namespace game
