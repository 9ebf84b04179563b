#pragma once

#include "core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class GameObject;

// Drag scrolling of a content child inside this object's rectangle (the
// viewport; add a Mask to clip and an Image with raycastTarget to catch
// drags on empty space). Movement is clamped so that the content never
// leaves a gap when it is larger than the viewport, and stays at the top /
// left when it is smaller. After a release the content glides on with
// `inertia` and stops (deceleration per second, 0 = stop at once).
// Drag distances are taken 1:1, so the scroll view and its parents should
// not be scaled.
class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  bool horizontal = false;
  bool vertical = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  bool inertia = true;
  Event<Vector2> onValueChanged;  // normalized position

  void SetContent(GameObject* content) { m_content = content; }
  [[nodiscard]] GameObject* Content() const { return m_content; }

  // 0..1 per axis: x 0 = left edge shown, 1 = right edge; y 1 = top shown,
  // 0 = bottom (as in the usual scroll views).
  [[nodiscard]] Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  void SetVerticalNormalizedPosition(float y);
  void SetHorizontalNormalizedPosition(float x);
  void StopMovement() { m_velocity = {0, 0}; }

  void ReadFields(const TemplateFields& fields) override;
  void Update() override;
  void OnLayout() override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 private:
  [[nodiscard]] Vector2 ScrollRange() const;  // how far the content can move
  void Clamp();
  GameObject* m_content = nullptr;
  bool m_dragging = false;
  Vector2 m_velocity{0, 0};
  Vector2 m_lastDragPosition{0, 0};
  double m_lastDragTime = 0.0;
};

}  // namespace engine
