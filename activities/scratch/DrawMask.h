#pragma once
// The rubbing of a scratch card: follows the finger over the cover and,
// between two pointer positions, takes samples along a quadratic curve
// through the previous sample (one per `radius` pixels). Each sample wipes
// the cover from the previous sample and is reported to onSample, which
// counts it against the card's cells.

#include <functional>

#include "engine/core/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class ErasableImage;
}

class DrawMask : public engine::Behaviour {
 public:
  float radius = 2.0f;  // screen pixels between two samples

  std::function<void(engine::Vector2)> onSample;

  // Connects to the cover's pointer events (once).
  void Attach(engine::ErasableImage& cover);
  void Begin(engine::Vector2 point);
  void Move(engine::Vector2 point);
  void End(engine::Vector2 point);

 private:
  engine::ErasableImage* m_cover = nullptr;
  bool m_drawing = false;
  engine::Vector2 m_lastPos;
  engine::Vector2 m_penultPos;
};
