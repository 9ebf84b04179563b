/*
 * Shows a short message that fades in while rising, stays for a while and then destroys itself.
 * ShowTip creates it from a template, Awake puts it at its invisible starting point, and Update
 * drives the rest from the elapsed time, so the caller has nothing to clean up.
 */
#include "ui/PopTip.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "core/Log.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

PopTip* PopTip::ShowTip(const std::string& text) {
  ViewContoller* controller = ViewContoller::instance();
  // Without a controller or its top container the tip is dropped silently, so callers must accept
  // null.
  if (controller == nullptr || controller->topContainer == nullptr) return nullptr;
  return ShowTip(*controller->topContainer, text);
}

PopTip* PopTip::ShowTip(engine::GameObject& parent, const std::string& text) {
  engine::GameObject* object = ViewContoller::InstantiateTemplate(kTemplatePath, parent);
  PopTip* tip = object ? object->GetComponent<PopTip>() : nullptr;
  if (tip == nullptr) {
    wslog::Error("[PopTip] No tip \"", text, "\": ", kTemplatePath, " does not load.");
    if (object) object->Destroy();
    return nullptr;
  }
  if (tip->m_text) tip->m_text->SetText(text);
  return tip;
}

void PopTip::Awake() {
  ViewBinder bind(*this, m_missing);
  m_text = bind.Text("Text");
  m_group = GetGameObject().GetComponent<engine::CanvasGroup>();
  if (m_group == nullptr) {
    m_group = &GetGameObject().AddComponent<engine::CanvasGroup>();
    // Set only on a group added here; one from the template keeps its own setting.
    m_group->blocksRaycasts = false;
  }
  m_group->alpha = 0.0f;
  m_anchorY = GetTransform().anchoredPosition.y;
  GetTransform().anchoredPosition.y = m_anchorY - kRise;
}

void PopTip::Update() {
  m_elapsed += GetClock().DeltaTime();
  const float t = std::min(1.0f, m_elapsed / kFadeSeconds);
  if (m_group) m_group->alpha = t;
  // Rises to the template's position: at half the fade time the tip is half of kRise below it, and
  // from t = 1 it stands still.
  GetTransform().anchoredPosition.y = m_anchorY - kRise * (1.0f - t);
  if (m_elapsed >= kFadeSeconds + kStaySeconds) GetGameObject().Destroy();
}
