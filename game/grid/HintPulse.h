#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// The hint animation on the first letter of a hinted word: while `animated`
// is on, the object's scale pulses between 1 and `peakScale`.
class HintPulse : public engine::Behaviour {
 public:
  bool animated = false;
  float periodSeconds = 0.8f;  // one grow-and-shrink
  float peakScale = 1.35f;

  void Update() override;

 private:
  float m_phase = 0.0f;
  bool m_wasAnimated = false;
};

}  // namespace game
