/*
 * Answers questions about a component through its object, and turns changes of its flags into
 * notifications or removal.
 */
#include "engine/scene/Component.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

RectTransform& Component::GetTransform() const {
  return m_gameObject->Transform();
}

Engine* Component::GetEngine() const {
  return m_gameObject ? m_gameObject->GetEngine() : nullptr;
}

bool Component::IsActiveAndEnabled() const {
  return m_enabled && !m_destroyed && m_gameObject && m_gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  // The flag is already stored, so a component enabled before Awake gets its OnEnable later, from
  // the object's activation pass.
  if (!m_gameObject || !m_gameObject->GetEngine() || !m_awoken) return;
  if (enabled && !m_enabledNotified && m_gameObject->ActiveInHierarchy()) {
    // Set before the callback, so a nested SetEnabled(true) does not deliver OnEnable twice.
    m_enabledNotified = true;
    OnEnable();
  } else if (!enabled && m_enabledNotified) {
    m_enabledNotified = false;
    OnDisable();
  }
}

void Component::Destroy() {
  if (m_destroyed) return;
  m_destroyed = true;
  if (Engine* e = GetEngine()) {
    e->ScheduleDestroy(*this);
  } else if (m_gameObject) {
    auto& list = m_gameObject->m_components;
    // This frees the component itself, so no member may be used afterwards.
    std::erase_if(list, [this](const std::unique_ptr<Component>& c) { return c.get() == this; });
  }
}

}  // namespace engine
