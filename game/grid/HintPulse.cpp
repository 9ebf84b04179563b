/*
 * Animates a hint mark frame by frame: each update shows or hides a ring child, then derives the
 * object's scale from a phase that advances with the clock.
 */
#include "game/grid/HintPulse.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

engine::GameObject* HintPulse::Ring() const {
  engine::GameObject* ring = GetGameObject().Find(kRingName);
  return ring != nullptr && ring->ActiveSelf() ? ring : nullptr;
}

// The ring is created on first showing and found again by name later, so hiding it before that
// creates nothing.
void HintPulse::ShowRing(bool shown) {
  engine::GameObject* ring = GetGameObject().Find(kRingName);
  if (ring == nullptr) {
    if (!shown) return;
    ring = &GetGameObject().AddChild(kRingName);
    auto& rt = ring->Transform();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    auto& image = ring->AddComponent<engine::Image>();
    image.SetSprite("Images/hint_ring");
    image.color = ringColor;
    image.raycastTarget = false;
  }
  ring->SetActive(shown);
}

void HintPulse::Update() {
  auto& t = GetGameObject().Transform();
  ShowRing(animated);
  if (!animated) {
    // Resets the scale once, on the change from on to off, leaving it free for other code while
    // the mark is off.
    if (m_wasAnimated) t.localScale = {1, 1};
    m_wasAnimated = false;
    m_phase = 0.0f;
    return;
  }
  m_wasAnimated = true;
  const float period = periodSeconds > 0.0f ? periodSeconds : 0.8f;
  m_phase = std::fmod(m_phase + GetClock().DeltaTime() / period, 1.0f);
  // With the default period, 0.2 s gives phase 0.25, wave 0.5 and, for a peak of 1.35, scale
  // 1.175.
  const float wave = 0.5f - 0.5f * std::cos(m_phase * 6.2831853f);  // 0 -> 1 -> 0
  const float s = 1.0f + (peakScale - 1.0f) * wave;
  t.localScale = {s, s};
}

}  // namespace game
