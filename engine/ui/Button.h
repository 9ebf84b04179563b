#pragma once

#include "core/Event.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Raises onClick on a click. Needs a raycast target on its object (an Image)
// to be hit. While pressed, the target graphic is tinted with pressedColor
// and the object is scaled by pressedScale; disabled, tinted with
// disabledColor. A button is clickable when interactable and every
// CanvasGroup above it is interactable.
class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  Event<> onClick;

  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.95f;  // 1 = no scale feedback

  void SetInteractable(bool on);
  [[nodiscard]] bool Interactable() const { return m_interactable; }
  // Interactable here and in every CanvasGroup above.
  [[nodiscard]] bool IsClickable() const;
  [[nodiscard]] bool IsPressed() const { return m_pressed; }
  // The graphic tinted (default: the Graphic on the same object).
  void SetTargetGraphic(Graphic* graphic) { m_target = graphic; }

  void ReadFields(const TemplateFields& fields) override;
  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  void ApplyState();
  bool m_interactable = true;
  bool m_pressed = false;
  Graphic* m_target = nullptr;
  Vector2 m_restScale{1, 1};
};

}  // namespace engine
