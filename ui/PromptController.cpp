#include "ui/PromptController.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"

void PromptView::SetText(const std::string& text) {
  if (engine::GameObject* label = GetGameObject().Find("Text")) {
    if (auto* t = label->GetComponent<engine::Text>()) t->SetText(text);
  }
}

void PromptView::Update() {
  m_elapsed += GetClock().DeltaTime();
  float scale = 1.0f;
  if (m_elapsed < duration) {
    scale = m_elapsed / duration;
  } else if (m_elapsed >= duration + kStaySeconds) {
    scale = 1.0f - (m_elapsed - duration - kStaySeconds) / duration;
  }
  scale = std::clamp(scale, 0.0f, 1.0f);
  GetTransform().localScale = {scale, scale};
  if (m_elapsed >= 2 * duration + kStaySeconds) GetGameObject().Destroy();
}

PromptView& PromptController::Show(const std::string& msg) {
  engine::GameObject& panel = uikit::Panel(GetGameObject(), "Prompt", {560, 110}, {0, 0}, uikit::kPanel, 28);
  uikit::Label(panel, "Text", "", 30, {520, 100}, {0, 0}, uikit::kInk, true);
  panel.Transform().localScale = {0, 0};
  auto& view = panel.AddComponent<PromptView>();
  view.SetText(msg);
  return view;
}

HintDialog& HintDialog::Show(engine::GameObject& parent, const std::string& text) {
  engine::Text& label = uikit::Label(parent, "HintDialog", text, 30, {520, 60}, {0, 0}, uikit::kAccent, true);
  return label.GetGameObject().AddComponent<HintDialog>();
}

void HintDialog::Update() {
  GetTransform().anchoredPosition.y += 0.01f;
  m_elapsed += GetClock().DeltaTime();
  if (m_elapsed >= time_) GetGameObject().Destroy();
}
