/*
 * Drives short-lived popups that remove themselves. Show instantiates a template, hands it the
 * text and returns the component; from then on that component's Update adds up frame time,
 * animates the object and destroys it at the end. A template that loads without the expected
 * component is destroyed again, so no stray object stays under the parent.
 */
#include "ui/PromptController.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

void PromptView::Awake() {
  ViewBinder bind(*this, m_missing);
  m_label = bind.Text("Text");
  if (m_label) m_label->SetText(m_text);
}

void PromptView::SetText(const std::string& text) {
  // The text is kept as well as shown, because SetText may come before Awake has bound the label;
  // Awake then writes the kept copy.
  m_text = text;
  if (m_label) m_label->SetText(m_text);
}

void PromptView::Update() {
  m_elapsed += GetClock().DeltaTime();
  // With duration 0.5 the scale is 0.5 at 0.25 s, 1 from 0.5 s to 1.5 s, 0.5 again at 1.75 s, and
  // the object goes at 2 s.
  float scale = 1.0f;
  if (m_elapsed < duration) {
    scale = m_elapsed / duration;
  } else if (m_elapsed >= duration + kStaySeconds) {
    scale = 1.0f - (m_elapsed - duration - kStaySeconds) / duration;
  }
  // A long frame can carry the shrinking step below 0, which would draw the prompt mirrored.
  scale = std::clamp(scale, 0.0f, 1.0f);
  GetTransform().localScale = {scale, scale};
  if (m_elapsed >= 2 * duration + kStaySeconds) GetGameObject().Destroy();
}

PromptView* PromptController::Show(const std::string& msg) {
  engine::GameObject* panel = ViewContoller::InstantiateTemplate(PromptView::kTemplatePath, GetGameObject());
  auto* view = panel != nullptr ? panel->GetComponent<PromptView>() : nullptr;
  if (view == nullptr) {
    wslog::Error("[PromptController] No prompt \"", msg, "\": ", PromptView::kTemplatePath,
                 " does not load.");
    if (panel != nullptr) panel->Destroy();
    return nullptr;
  }
  panel->Transform().localScale = {0, 0};
  view->SetText(msg);
  return view;
}

HintDialog* HintDialog::Show(engine::GameObject& parent, const std::string& text) {
  engine::GameObject* object = ViewContoller::InstantiateTemplate(kTemplatePath, parent);
  auto* hint = object != nullptr ? object->GetComponent<HintDialog>() : nullptr;
  if (hint == nullptr) {
    wslog::Error("[HintDialog] No hint \"", text, "\": ", kTemplatePath, " does not load.");
    if (object != nullptr) object->Destroy();
    return nullptr;
  }
  if (auto* label = object->GetComponent<engine::Text>()) label->SetText(text);
  return hint;
}

void HintDialog::Update() {
  GetTransform().anchoredPosition.y += 0.01f;
  m_elapsed += GetClock().DeltaTime();
  if (m_elapsed >= time_) GetGameObject().Destroy();
}
