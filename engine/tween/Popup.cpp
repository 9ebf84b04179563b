/*
 * Shows and hides a popup by driving its container's scale and its canvas group's opacity and
 * input together. ReadFields may set the references, Awake fills in the rest and hides the popup,
 * and SetDisplay does each later change, either at once or through tweens. FitScale supplies the
 * shown size. A shared list of awake popups lets AnyDisplayed answer for all of them.
 */
#include "engine/tween/Popup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {
// Holds raw pointers, entered in Awake and removed in OnDestroy; a popup left in after its
// destruction would dangle.
std::vector<const Popup*>& LivePopups() {
  static std::vector<const Popup*> popups;
  return popups;
}
}  // namespace

bool Popup::AnyDisplayed() {
  return std::any_of(LivePopups().begin(), LivePopups().end(), [](const Popup* p) {
    // A popup that is shown but sits under an inactive object does not count.
    return p->IsDisplayed && p->GetGameObject().ActiveInHierarchy();
  });
}

void Popup::OnDestroy() {
  auto& popups = LivePopups();
  popups.erase(std::remove(popups.begin(), popups.end(), this), popups.end());
}

void Popup::ReadFields(const TemplateFields& fields) {
  animationDuration = fields.Int("animationDuration", animationDuration);
  // Without Has, a missing field would overwrite a reference set in code with null. A present but
  // unresolved one does become null, and ResolveDefaults then replaces it.
  if (fields.Has("uiContainer")) uiContainer = fields.Object("uiContainer");
  if (fields.Has("canvasGroup")) canvasGroup = fields.ComponentRef<CanvasGroup>("canvasGroup");
}

void Popup::ResolveDefaults() {
  if (!uiContainer) uiContainer = &GetGameObject();
  if (!canvasGroup) canvasGroup = &GetGameObject().GetOrAddComponent<CanvasGroup>();
}

void Popup::Awake() {
  LivePopups().push_back(this);
  ResolveDefaults();
  // IsDisplayed is already false here, so without force the call would return early and leave the
  // popup visible.
  SetDisplay(false, false, true);
}

void Popup::SetDisplay(bool display, bool animate, bool force) {
  if (!force && display == IsDisplayed) return;
  ResolveDefaults();
  IsDisplayed = display;
  // Input switches at once, not when the animation ends, so a popup that is fading out no longer
  // takes clicks.
  canvasGroup->interactable = display;
  canvasGroup->blocksRaycasts = display;
  const float t = display ? 1.0f : 0.0f;
  const float s = t * FitScale();
  GameObject& groupObject = canvasGroup->GetGameObject();
  if (!animate || !GetEngine()) {
    // A running animation would overwrite the values on its next frame.
    Tween::Stop(*uiContainer, TweenType::ScaleX);
    Tween::Stop(*uiContainer, TweenType::ScaleY);
    Tween::Stop(groupObject, TweenType::CanvaGroup);
    uiContainer->Transform().localScale = {s, s};
    canvasGroup->alpha = t;
    return;
  }
  // Opening grows from 0. Closing starts at the current scale, so a popup shrunk to 0.8 does not
  // jump to 1 first.
  const float from = display ? 0.0f : uiContainer->Transform().localScale.x;
  Tween::ScaleX(*uiContainer, TweenStyle::EaseOut, from, s, animationDuration);
  Tween::ScaleY(*uiContainer, TweenStyle::EaseOut, from, s, animationDuration);
  Tween::CanvasGroupAlpha(groupObject, TweenStyle::EaseOut, 1.0f - t, t, animationDuration);
}

float Popup::FitScale() const {
  if (!uiContainer || uiContainer == &GetGameObject()) return 1.0f;
  const GameObject* parent = uiContainer->Parent();
  if (parent == nullptr) return 1.0f;
  const Vector2 size = uiContainer->Transform().Size();
  Vector2 space = parent->Transform().Size();
  // Over the whole screen the centred container keeps clear of the safe
  // area's insets on both sides (a notch above, the home indicator below).
  if (const Engine* engine = GetEngine()) {
    const Vector2 screen = engine->ScreenSize();
    if (std::fabs(space.x - screen.x) < 0.5f && std::fabs(space.y - screen.y) < 0.5f) {
      const SafeArea safe = engine->GetSafeArea();
      // The container is centred, so the larger inset is taken off both sides: height 800 with
      // insets 50 and 30 leaves 800 - 2 * 50 = 700.
      space.x = std::max(0.0f, space.x - 2.0f * std::max(safe.left, safe.right));
      space.y = std::max(0.0f, space.y - 2.0f * std::max(safe.top, safe.bottom));
    }
  }
  if (size.x <= space.x && size.y <= space.y) return 1.0f;  // fits as it is
  // The margin applies only once shrinking is needed: in a parent 500 wide, a container of 490
  // keeps scale 1, while one of 510 gets 480 / 510, about 0.94.
  const Vector2 room = space * kFitRoom;
  // Prevents a division by zero, and a scale of 0 that would make the shown popup invisible.
  if (size.x <= 0.0f || size.y <= 0.0f || room.x <= 0.0f || room.y <= 0.0f) return 1.0f;
  // The tighter axis decides, which keeps the proportions: 600 x 400 in a 500 x 500 parent has
  // room 480 x 480, giving min(1, 0.8, 1.2) = 0.8.
  return std::min({1.0f, room.x / size.x, room.y / size.y});
}

}  // namespace engine
