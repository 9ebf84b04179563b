/*
 * Start stores the range on a component of the label's own object, and Update moves the shown
 * number by elapsed frame time until the end is reached.
 */
#include "ui/kit/CountUp.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

CountUp& CountUp::Start(engine::Text& label, long long from, long long to, float seconds, Format format) {
  CountUp& count = label.GetGameObject().GetOrAddComponent<CountUp>();
  count.m_label = &label;
  count.m_from = from;
  count.m_to = to;
  count.m_seconds = seconds;
  count.m_elapsed = 0.0f;
  count.m_format = std::move(format);
  count.m_done = false;
  count.Show(seconds > 0.0f ? from : to);
  // Without a duration the end value is already shown and Update stays idle, so it never divides
  // by zero seconds.
  if (seconds <= 0.0f) count.m_done = true;
  return count;
}

void CountUp::Show(long long value) {
  if (m_label != nullptr) m_label->SetText(m_format ? m_format(value) : std::to_string(value));
}

void CountUp::Update() {
  if (m_done) return;
  m_elapsed += GetClock().DeltaTime();
  const float t = std::clamp(m_elapsed / m_seconds, 0.0f, 1.0f);
  const float eased = engine::Tween::Evaluate(engine::TweenStyle::EaseOut, t);
  // The last frame writes m_to itself rather than a rounded product; before that, 0 to 500 at an
  // eased 0.5 shows 250.
  Show(t >= 1.0f ? m_to : m_from + std::llround(static_cast<double>(m_to - m_from) * eased));
  if (t >= 1.0f) m_done = true;
}
