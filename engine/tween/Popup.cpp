#include "engine/tween/Popup.h"

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Popup::ReadFields(const TemplateFields& fields) {
  animationDuration = fields.Int("animationDuration", animationDuration);
  if (fields.Has("uiContainer")) uiContainer = fields.Object("uiContainer");
  if (fields.Has("canvasGroup")) canvasGroup = fields.ComponentRef<CanvasGroup>("canvasGroup");
}

void Popup::ResolveDefaults() {
  if (!uiContainer) uiContainer = &GetGameObject();
  if (!canvasGroup) canvasGroup = &GetGameObject().GetOrAddComponent<CanvasGroup>();
}

void Popup::Awake() {
  ResolveDefaults();
  SetDisplay(false, false, true);
}

void Popup::SetDisplay(bool display, bool animate, bool force) {
  if (!force && display == IsDisplayed) return;
  ResolveDefaults();
  IsDisplayed = display;
  canvasGroup->interactable = display;
  canvasGroup->blocksRaycasts = display;
  const float t = display ? 1.0f : 0.0f;
  GameObject& groupObject = canvasGroup->GetGameObject();
  if (!animate || !GetEngine()) {
    // A running animation would overwrite the values on its next frame.
    Tween::Stop(*uiContainer, TweenType::ScaleX);
    Tween::Stop(*uiContainer, TweenType::ScaleY);
    Tween::Stop(groupObject, TweenType::CanvaGroup);
    uiContainer->Transform().localScale = {t, t};
    canvasGroup->alpha = t;
    return;
  }
  Tween::ScaleX(*uiContainer, TweenStyle::EaseOut, 1.0f - t, t, animationDuration);
  Tween::ScaleY(*uiContainer, TweenStyle::EaseOut, 1.0f - t, t, animationDuration);
  Tween::CanvasGroupAlpha(groupObject, TweenStyle::EaseOut, 1.0f - t, t, animationDuration);
}

}  // namespace engine
