#pragma once
// Base of everything attached to a GameObject. The lifecycle notifications
// are virtuals the engine calls on the main thread:
//   Awake         once, when the object is first active in the live scene
//   OnEnable      each time it becomes active and enabled (after Awake)
//   Start         once, before its first Update
//   Update        every frame while active and enabled
//   LateUpdate    every frame after all Updates
//   OnDisable     when it stops being active and enabled
//   OnApplicationPause(paused)   the app went to / came back from background
//   OnDestroy     when destroyed (end of frame), only if Awake ran
// Components are created with GameObject::AddComponent<T>() and destroyed
// with their object or with Destroy().

namespace engine {

class GameObject;
class RectTransform;
class Engine;
class RenderContext;
class TemplateFields;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  [[nodiscard]] GameObject& GetGameObject() const { return *m_gameObject; }
  [[nodiscard]] RectTransform& GetTransform() const;
  // The engine running the scene this component is in; null while detached.
  [[nodiscard]] Engine* GetEngine() const;

  [[nodiscard]] bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  // Enabled and the object active in the hierarchy.
  [[nodiscard]] bool IsActiveAndEnabled() const;

  // Removes the component at the end of the frame.
  void Destroy();
  [[nodiscard]] bool IsDestroyed() const { return m_destroyed; }

  // Fields from a view template (see docs/view-templates.md). Called once,
  // after the whole template tree exists and before Awake, so object
  // references by path can be resolved here.
  virtual void ReadFields(const TemplateFields& fields) { (void)fields; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnDestroy() {}

  // Positions children; run top-down before every draw and hit test (layout
  // groups, scroll views).
  virtual void OnLayout() {}

  // Drawing, in tree order: Render before the children, RenderAfterChildren
  // after them (a mask pops its clip there).
  virtual void Render(RenderContext& ctx) { (void)ctx; }
  virtual void RenderAfterChildren(RenderContext& ctx) { (void)ctx; }
  // True when pointer hits on this object's rectangle should select it.
  [[nodiscard]] virtual bool IsRaycastTarget() const { return false; }
  // True when children outside this object's rectangle are clipped (drawing
  // and pointer hits).
  [[nodiscard]] virtual bool ClipsChildren() const { return false; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* m_gameObject = nullptr;
  bool m_enabled = true;
  bool m_destroyed = false;
  bool m_awoken = false;
  bool m_started = false;
  bool m_enabledNotified = false;  // OnEnable delivered, OnDisable not yet
};

}  // namespace engine
