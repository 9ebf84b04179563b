#pragma once
// A named scene object: active flag, rectangle transform, components and
// children. Parents own their children; AddChild returns a reference that
// stays valid until the child is destroyed (destruction happens at the end of
// the frame, so references stay valid for the rest of the current frame).

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

namespace engine {

class Engine;

class GameObject {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  [[nodiscard]] const std::string& Name() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

  // activeSelf / activeInHierarchy.
  [[nodiscard]] bool ActiveSelf() const { return m_activeSelf; }
  [[nodiscard]] bool ActiveInHierarchy() const;
  void SetActive(bool active);

  [[nodiscard]] RectTransform& Transform() { return m_transform; }
  [[nodiscard]] const RectTransform& Transform() const { return m_transform; }

  // Tree. Children are kept in draw order (later = drawn on top).
  [[nodiscard]] GameObject* Parent() const { return m_parent; }
  GameObject& AddChild(std::string name);
  GameObject& AddChild(std::unique_ptr<GameObject> child);
  // Moves this object under newParent (at the end, or at index). Does
  // nothing, and logs, when newParent is this object or one of its children.
  void SetParent(GameObject& newParent, int index = -1);
  [[nodiscard]] std::size_t ChildCount() const { return m_children.size(); }
  [[nodiscard]] GameObject& GetChild(std::size_t index) const { return *m_children.at(index); }
  [[nodiscard]] int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // "a/b/c" below this object (each step a direct child by name; "." stays,
  // ".." goes up). Null when not found.
  [[nodiscard]] GameObject* Find(std::string_view path) const;
  // The first object named `name` in this subtree (depth first, not this one).
  [[nodiscard]] GameObject* FindRecursive(std::string_view name) const;
  // Names from the top of the tree down to this one, joined by '/'; the
  // scene root itself is not included.
  [[nodiscard]] std::string Path() const;

  // Components.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  // The first live component of type T (or derived), or null.
  template <typename T>
  [[nodiscard]] T* GetComponent() const {
    for (const auto& c : m_components)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  [[nodiscard]] T& GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return *t;
    return AddComponent<T>();
  }
  template <typename T>
  [[nodiscard]] std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components)
      if (!c->IsDestroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object or the nearest ancestor with a T.
  template <typename T>
  [[nodiscard]] T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->m_parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  // This object or the first descendant (depth first) with a T.
  template <typename T>
  [[nodiscard]] T* GetComponentInChildren() const {
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : m_children)
      if (T* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  [[nodiscard]] std::size_t ComponentCount() const { return m_components.size(); }
  [[nodiscard]] Component& GetComponentAt(std::size_t index) const { return *m_components.at(index); }

  // Destroys this object and its subtree at the end of the frame (at once
  // when it is not in a live scene and has a parent). The scene root cannot be
  // destroyed.
  void Destroy();
  [[nodiscard]] bool IsDestroyed() const { return m_destroyed; }
  // Destroys every child (end of frame).
  void DestroyChildren();

  // Opacity and input state from the CanvasGroups on this object and its
  // ancestors: alpha multiplies, interactable and blocksRaycasts are
  // and-ed.
  [[nodiscard]] float GroupAlpha() const;
  [[nodiscard]] bool GroupInteractable() const;
  [[nodiscard]] bool GroupBlocksRaycasts() const;

  // The engine whose scene this object is in; null while detached.
  [[nodiscard]] Engine* GetEngine() const { return m_engine; }

 private:
  friend class Engine;
  friend class Component;
  void Attach(std::unique_ptr<Component> component);
  void SetEngineRecursive(Engine* engine);
  void NotifyActivation();  // delivers Awake/OnEnable/OnDisable after a change
  void NotifyActivationRecursive(bool parentActive);
  void RemoveDestroyed();  // engine: drop destroyed children and components
  std::unique_ptr<GameObject> DetachFromParent();

  std::string m_name;
  bool m_activeSelf = true;
  bool m_destroyed = false;
  GameObject* m_parent = nullptr;
  Engine* m_engine = nullptr;
  RectTransform m_transform{*this};
  std::vector<std::unique_ptr<Component>> m_components;
  std::vector<std::unique_ptr<GameObject>> m_children;
};

}  // namespace engine
