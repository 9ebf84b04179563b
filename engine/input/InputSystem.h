#pragma once
// Routes pointer input to scene objects and raises the back key. The
// platform (mouse, touch, Escape / Android back) and the injection calls use
// the same path, so tests and the automation port act like a player.
// Calls run the handlers at once; call them on the main thread.

#include <functional>

#include "core/Event.h"
#include "engine/input/PointerEventData.h"

namespace engine {

class GameObject;

class InputSystem {
 public:
  explicit InputSystem(GameObject& root) : m_root(root) {}

  // Screen space, logical pixels (y-down, top-left origin).
  void InjectPointerDown(float x, float y);
  void InjectPointerMove(float x, float y);
  void InjectPointerUp(float x, float y);
  // Down and up at one point.
  void InjectClick(float x, float y);
  void InjectBack();

  // Raised by the back key (Escape on desktop).
  Event<> OnBack;

  // The topmost object that accepts pointer input at the point: active in
  // the hierarchy, with a raycast target (an Image or Text with
  // raycastTarget), inside every clipping ancestor, not under a CanvasGroup
  // with blocksRaycasts off. Null when nothing is hit.
  [[nodiscard]] GameObject* Raycast(float x, float y) const;

  [[nodiscard]] bool IsPointerDown() const { return m_down; }
  // Moves shorter than this (logical px) from the press are not a drag.
  void SetDragThreshold(float px) { m_dragThreshold = px; }

  // Forgets a pressed object being destroyed (engine).
  void Forget(const GameObject& object);
  // Runs before each hit test so rectangles are current (engine sets it).
  void SetBeforeRaycast(std::function<void()> fn) { m_beforeRaycast = std::move(fn); }
  // Told the object hit by every press (null: nothing), before its handlers run (engine sets it).
  void SetOnPress(std::function<void(const GameObject*)> fn) { m_onPress = std::move(fn); }

 private:
  GameObject& m_root;
  PointerEventData m_event;
  GameObject* m_clickObject = nullptr;  // click handler found at the down
  bool m_down = false;
  float m_dragThreshold = 10.0f;
  std::function<void()> m_beforeRaycast;
  std::function<void(const GameObject*)> m_onPress;
};

}  // namespace engine
