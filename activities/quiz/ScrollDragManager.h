#pragma once
// A digit roller: a wheel showing one digit 0-9 that the player turns by
// dragging up (the next digit) or down (the previous one). While dragged
// the neighbouring digits roll through the window; on release it snaps to
// the digit nearest the middle. Its template object holds the three digit
// labels "Digit0" (above), "Digit1" (middle) and "Digit2" (below).
//
//   roller->SetNumber(4);  int d = roller->GetNumber();

#include <array>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ScrollDragManager : public engine::Behaviour,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
 public:
  static constexpr float kStep = 84.0f;  // px of drag per digit

  // Binds the digit labels of its template.
  void Awake() override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  void SetNumber(int digit);  // taken modulo 10
  [[nodiscard]] int GetNumber() const { return m_digit; }

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

  // The labels above, at and below the middle.
  std::array<engine::Text*, 3> labels{};

 private:
  void Layout();

  std::vector<std::string> m_missing;

  int m_digit = 0;
  float m_offset = 0.0f;  // px dragged upwards since the last snap
};
