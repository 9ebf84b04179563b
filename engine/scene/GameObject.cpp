/*
 * Keeps the object tree: who owns whom, which engine an object belongs to, and when its components
 * hear about changes. AddChild and SetParent link the object first, then hand the engine down the
 * subtree, then run the activation pass, which reads both. That pass compares the current state
 * with flags kept in each component, so repeating it without a change calls nothing. Destroy marks
 * an object and, in a live scene, leaves the removal to the engine.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

GameObject::GameObject(std::string name) : m_name(std::move(name)) {}

GameObject::~GameObject() {
  // Children first, then components (a component may look at its children
  // while being destroyed; nothing here calls back into them).
  m_children.clear();
  m_components.clear();
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->m_parent)
    if (!o->m_activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  // While detached only the flag changes; AddChild into a live tree runs the pass later.
  if (m_engine) NotifyActivation();
}

GameObject& GameObject::AddChild(std::string name) {
  return AddChild(std::make_unique<GameObject>(std::move(name)));
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
  GameObject& ref = *child;
  child->m_parent = this;
  m_children.push_back(std::move(child));
  // Must come before NotifyActivation, which wakes components only where m_engine is set.
  ref.SetEngineRecursive(m_engine);
  if (m_engine) ref.NotifyActivation();
  return ref;
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  if (!m_parent) return nullptr;
  auto& siblings = m_parent->m_children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  if (it == siblings.end()) return nullptr;
  // Take ownership before erasing, or the erase would delete this object. m_engine keeps its old
  // value here; SetParent sets it again afterwards.
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  m_parent = nullptr;
  return self;
}

void GameObject::SetParent(GameObject& newParent, int index) {
  // Walks up from the new parent; meeting this object on the way would mean a cycle of owners.
  for (const GameObject* o = &newParent; o; o = o->m_parent) {
    if (o == this) {
      wslog::Error("[GameObject] Cannot move ", m_name, " under itself or one of its children");
      return;
    }
  }
  if (!m_parent) {
    wslog::Error("[GameObject] ", m_name, " has no parent that owns it; use AddChild");
    return;
  }
  std::unique_ptr<GameObject> self = DetachFromParent();
  auto& siblings = newParent.m_children;
  // The index counts the siblings after this object was taken out. With A, B, C under one parent,
  // moving A to index 1 gives B, A, C. A negative or too large index appends.
  const auto pos = (index < 0 || static_cast<std::size_t>(index) >= siblings.size())
                       ? siblings.end()
                       : siblings.begin() + index;
  m_parent = &newParent;
  siblings.insert(pos, std::move(self));
  SetEngineRecursive(newParent.m_engine);
  if (m_engine) NotifyActivation();
}

int GameObject::SiblingIndex() const {
  if (!m_parent) return 0;
  const auto& siblings = m_parent->m_children;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (!m_parent) return;
  auto& siblings = m_parent->m_children;
  const int from = SiblingIndex();
  // The list holds at least this object, so the upper bound is never below 0.
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to) return;
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  // `to` is the final index, with no correction for the erase: moving A from 0 to 2 in A, B, C, D
  // leaves B, C, D, and inserting at 2 gives B, C, A, D.
  siblings.insert(siblings.begin() + to, std::move(self));
}

void GameObject::SetAsLastSibling() {
  if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()) - 1);
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty() && current) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty steps are skipped, so "/a//b" finds the same object as "a/b", and an empty path
    // returns this object.
    if (step.empty() || step == ".") continue;
    if (step == "..") {
      current = current->m_parent;
      continue;
    }
    const GameObject* next = nullptr;
    for (const auto& child : current->m_children) {
      // The first live child with the name is taken for good: a later sibling of the same name is
      // not tried when the rest of the path fails.
      if (!child->m_destroyed && child->m_name == step) {
        next = child.get();
        break;
      }
    }
    current = next;
  }
  return const_cast<GameObject*>(current);
}

GameObject* GameObject::FindRecursive(std::string_view name) const {
  for (const auto& child : m_children) {
    if (child->m_destroyed) continue;
    if (child->m_name == name) return child.get();
    if (GameObject* found = child->FindRecursive(name)) return found;
  }
  return nullptr;
}

std::string GameObject::Path() const {
  std::vector<const GameObject*> chain;
  // Stops before the object without a parent, which leaves the root's name out: root, a, b gives
  // "a/b".
  for (const GameObject* o = this; o && o->m_parent; o = o->m_parent) chain.push_back(o);
  if (chain.empty()) return m_parent ? m_name : std::string{};
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->m_name;
  }
  return path;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.m_gameObject = this;
  // Stored before any callback, so Awake can already find the component through GetComponent. On
  // an inactive or detached object both callbacks wait for the activation pass.
  m_components.push_back(std::move(component));
  if (m_engine && ActiveInHierarchy()) {
    c.m_awoken = true;
    c.Awake();
    // Everything is checked again because Awake may have disabled or destroyed the component, or
    // deactivated the object. If it toggled the enabled flag, OnEnable may already have been
    // delivered.
    if (c.m_enabled && !c.m_destroyed && !c.m_enabledNotified && ActiveInHierarchy()) {
      c.m_enabledNotified = true;
      c.OnEnable();
    }
  }
}

void GameObject::SetEngineRecursive(Engine* engine) {
  m_engine = engine;
  for (auto& child : m_children) child->SetEngineRecursive(engine);
}

void GameObject::NotifyActivation() {
  NotifyActivationRecursive(m_parent ? m_parent->ActiveInHierarchy() : true);
}

void GameObject::NotifyActivationRecursive(bool parentActive) {
  const bool active = parentActive && m_activeSelf;
  // Goes by index because a callback may add components, which can reallocate the vector and would
  // invalidate iterators. The reference c stays good, since the component itself does not move.
  for (std::size_t i = 0; i < m_components.size(); ++i) {
    Component& c = *m_components[i];
    if (c.m_destroyed) continue;
    if (active && m_engine) {
      if (!c.m_awoken) {
        c.m_awoken = true;
        c.Awake();
      }
      // `active` was worked out before the callbacks ran, so the hierarchy is asked again in case
      // one of them switched it off.
      if (c.m_enabled && !c.m_destroyed && !c.m_enabledNotified && ActiveInHierarchy()) {
        c.m_enabledNotified = true;
        c.OnEnable();
      }
    } else if (c.m_enabledNotified) {
      c.m_enabledNotified = false;
      c.OnDisable();
    }
  }
  for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->NotifyActivationRecursive(active);
}

void GameObject::Destroy() {
  if (m_destroyed) return;
  if (!m_parent && m_engine) {
    wslog::Error("[GameObject] The scene root cannot be destroyed");
    return;
  }
  m_destroyed = true;
  if (m_engine) {
    m_engine->ScheduleDestroy(*this);
  } else if (m_parent) {
    // The returned owner is a discarded temporary, so this object is deleted within the statement
    // and must not be touched after it.
    DetachFromParent();  // not in a live scene: goes at once
  }
}

void GameObject::DestroyChildren() {
  // Copy: destroying outside a live scene removes children at once.
  std::vector<GameObject*> children;
  for (auto& c : m_children) children.push_back(c.get());
  for (GameObject* c : children) c->Destroy();
}

void GameObject::RemoveDestroyed() {
  // Sweeps this object's own two lists only; it does not descend into the remaining children.
  std::erase_if(m_components, [](const std::unique_ptr<Component>& c) { return c->m_destroyed; });
  std::erase_if(m_children, [](const std::unique_ptr<GameObject>& c) { return c->m_destroyed; });
}

float GameObject::GroupAlpha() const {
  float alpha = 1.0f;
  for (const GameObject* o = this; o; o = o->m_parent)
    for (const auto& c : o->m_components)
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->IsEnabled() && !g->IsDestroyed())
        alpha *= g->alpha;
  return alpha;
}

bool GameObject::GroupInteractable() const {
  for (const GameObject* o = this; o; o = o->m_parent)
    for (const auto& c : o->m_components)
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->IsEnabled() && !g->IsDestroyed())
        if (!g->interactable) return false;
  return true;
}

bool GameObject::GroupBlocksRaycasts() const {
  for (const GameObject* o = this; o; o = o->m_parent)
    for (const auto& c : o->m_components)
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->IsEnabled() && !g->IsDestroyed())
        if (!g->blocksRaycasts) return false;
  return true;
}

}  // namespace engine
