/*
 * Turns pointer events into a pressed look and a click event. Pressing saves the object's scale in
 * m_restScale and shrinks it; release, disabling or SetInteractable(false) puts it back, with
 * m_pressed making sure this happens only when a press is open. Each change of state ends in
 * ApplyState, which works out the tint afresh.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"

namespace engine {

void Button::SetInteractable(bool on) {
  if (m_interactable == on) return;
  m_interactable = on;
  if (!on && m_pressed) {
    m_pressed = false;
    GetTransform().localScale = m_restScale;
  }
  ApplyState();
}

bool Button::IsClickable() const {
  return m_interactable && IsActiveAndEnabled() && GetGameObject().GroupInteractable();
}

void Button::ReadFields(const TemplateFields& fields) {
  m_interactable = fields.Bool("interactable", m_interactable);
  normalColor = fields.ColorValue("normalColor", normalColor);
  pressedColor = fields.ColorValue("pressedColor", pressedColor);
  disabledColor = fields.ColorValue("disabledColor", disabledColor);
  pressedScale = fields.Float("pressedScale", pressedScale);
  // Looked up only when the field is present, so a target set earlier in code survives.
  if (fields.Has("targetGraphic")) m_target = fields.ComponentRef<Graphic>("targetGraphic");
}

void Button::Awake() {
  if (!m_target) m_target = GetGameObject().GetComponent<Graphic>();
  ApplyState();
}

void Button::OnDisable() {
  if (m_pressed) {
    m_pressed = false;
    GetTransform().localScale = m_restScale;
    ApplyState();
  }
}

void Button::OnPointerDown(PointerEventData&) {
  if (!IsClickable()) return;
  m_pressed = true;
  m_restScale = GetTransform().localScale;
  GetTransform().localScale = m_restScale * pressedScale;
  ApplyState();
}

void Button::OnPointerUp(PointerEventData&) {
  if (!m_pressed) return;
  m_pressed = false;
  GetTransform().localScale = m_restScale;
  ApplyState();
}

void Button::OnPointerClick(PointerEventData&) {
  // Asked again at click time, because the button or a group above may have been switched off
  // since the press.
  if (IsClickable()) onClick.Invoke();
}

void Button::ApplyState() {
  if (!m_target || m_target->IsDestroyed()) return;
  // Not interactable wins over pressed.
  m_target->tint = !m_interactable ? disabledColor : (m_pressed ? pressedColor : normalColor);
}

}  // namespace engine
