/*
 * Turns pointer events on a cover image into wiping strokes and reported samples. Attach switches
 * off the cover's own rubbing and routes its events here; Begin sets the two remembered positions
 * that Move bends its curve by and then advances.
 */
#include "activities/scratch/DrawMask.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ErasableImage.h"

using engine::Vector2;

void DrawMask::Attach(engine::ErasableImage& cover) {
  m_cover = &cover;
  cover.rubOnDrag = false;
  cover.onRubStart = [this](Vector2 p) { Begin(p); };
  cover.onRubMove = [this](Vector2 p) { Move(p); };
  cover.onRubEnd = [this](Vector2 p) { End(p); };
}

void DrawMask::Begin(Vector2 point) {
  m_drawing = true;
  // With both positions equal, the first curve of a stroke lies on a straight line.
  m_penultPos = point;
  m_lastPos = point;
  if (m_cover) m_cover->RubScreen(point, point);
}

void DrawMask::Move(Vector2 point) {
  if (!m_drawing) return;
  const float dx = point.x - m_lastPos.x, dy = point.y - m_lastPos.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  if (distance <= 0.5f) {
    m_lastPos = point;
    return;
  }
  // The lower bound on radius avoids dividing by zero. A move of 10 pixels with radius 2 gives n =
  // 5.
  const int n = std::max(1, static_cast<int>(std::floor(distance / std::max(radius, 0.01f))));
  Vector2 previous = m_lastPos, beforeLast = m_lastPos;
  const auto stamp = [&](Vector2 sample) {
    if (m_cover) m_cover->RubScreen(previous, sample);
    if (onSample) onSample(sample);
    beforeLast = previous;
    previous = sample;
  };
  // Begin wipes without reporting, so this stamp is what reports the position the move starts
  // from.
  stamp(m_lastPos);
  for (int k = 1; k < n; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(n);
    const float a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
    stamp({a * m_lastPos.x + b * m_penultPos.x + c * point.x, a * m_lastPos.y + b * m_penultPos.y + c * point.y});
  }
  stamp(point);
  m_lastPos = point;
  // The sample before the end point bends the next move's curve.
  m_penultPos = beforeLast;
}

void DrawMask::End(Vector2 point) {
  (void)point;
  m_drawing = false;
}
