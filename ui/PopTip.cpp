#include "ui/PopTip.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"
#include "ui/ViewContoller.h"

PopTip* PopTip::ShowTip(const std::string& text) {
  ViewContoller* controller = ViewContoller::instance();
  if (controller == nullptr || controller->topContainer == nullptr) return nullptr;
  return &ShowTip(*controller->topContainer, text);
}

PopTip& PopTip::ShowTip(engine::GameObject& parent, const std::string& text) {
  engine::GameObject& panel =
      uikit::Panel(parent, "PopTip", {560, 90}, {0, 0}, uikit::kDim.WithAlpha(0.8f), 45);
  uikit::Label(panel, "Text", text, 30, {520, 80}, {0, 0}, engine::Color::White(), true);
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  group.alpha = 0.0f;
  group.blocksRaycasts = false;
  auto& tip = panel.AddComponent<PopTip>();
  tip.m_group = &group;
  tip.m_anchorY = panel.Transform().anchoredPosition.y;
  panel.Transform().anchoredPosition.y = tip.m_anchorY - kRise;
  return tip;
}

void PopTip::Update() {
  m_elapsed += GetClock().DeltaTime();
  const float t = std::min(1.0f, m_elapsed / kFadeSeconds);
  if (m_group) m_group->alpha = t;
  GetTransform().anchoredPosition.y = m_anchorY - kRise * (1.0f - t);
  if (m_elapsed >= kFadeSeconds + kStaySeconds) GetGameObject().Destroy();
}
