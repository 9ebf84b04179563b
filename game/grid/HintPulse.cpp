#include "game/grid/HintPulse.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"

namespace game {

void HintPulse::Update() {
  auto& t = GetGameObject().Transform();
  if (!animated) {
    if (m_wasAnimated) t.localScale = {1, 1};
    m_wasAnimated = false;
    m_phase = 0.0f;
    return;
  }
  m_wasAnimated = true;
  const float period = periodSeconds > 0.0f ? periodSeconds : 0.8f;
  m_phase = std::fmod(m_phase + GetClock().DeltaTime() / period, 1.0f);
  const float wave = 0.5f - 0.5f * std::cos(m_phase * 6.2831853f);  // 0 -> 1 -> 0
  const float s = 1.0f + (peakScale - 1.0f) * wave;
  t.localScale = {s, s};
}

}  // namespace game
