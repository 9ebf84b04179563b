#pragma once
// An animated popup: shown, the container scales to 1 (less when it would
// not fit on the screen: it shrinks to fit inside its parent, and inside
// the safe area when the parent is the whole screen) and the
// canvas group fades to 1 and takes input; hidden, both go to 0 and it
// takes none. When created it hides itself at once.
// Template fields: "animationDuration" (ms), "uiContainer" and
// "canvasGroup" (object paths; default: this object).

#include "engine/scene/Behaviour.h"

namespace engine {

class CanvasGroup;

class Popup : public Behaviour {
 public:
  int animationDuration = 300;         // ms
  GameObject* uiContainer = nullptr;   // the part that scales
  CanvasGroup* canvasGroup = nullptr;  // opacity and input of the popup
  bool IsDisplayed = false;

  // Acts only when force or when display differs from IsDisplayed.
  void SetDisplay(bool display, bool animate, bool force);
  void Show(bool animate) { SetDisplay(true, animate, false); }
  void Hide(bool animate) { SetDisplay(false, animate, false); }

  static constexpr float kFitRoom = 0.96f;  // share of the parent a shrunk container may fill
  // The scale of the shown container: 1, or less to fit inside its parent.
  [[nodiscard]] float FitScale() const;
  // Whether any popup is shown now (what draws above every screen, such as
  // the notice strip, keeps out of its way meanwhile).
  [[nodiscard]] static bool AnyDisplayed();

  void ReadFields(const TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void ResolveDefaults();
};

}  // namespace engine
