/*
 * Turns pointer positions into handler calls on scene components. A press hit-tests the tree, then
 * walks up from the hit object to choose the press, click and drag targets, which stay in m_event
 * and m_clickObject. Moves and the release go to those stored targets; the release hit-tests again
 * only to decide whether the click counts. Moves and releases without a press are ignored. The
 * targets are raw pointers, so Forget has to be called for an object before it is freed.
 */
#include "engine/input/InputSystem.h"

#include <exception>

#include "engine/input/PointerHandlers.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

// The first live, enabled component that implements H, or null. Null objects are accepted because
// Forget may have cleared a stored target, and the state is checked at every call, so a target
// deactivated after the press gets no further events.
template <typename H>
H* HandlerOn(GameObject* object) {
  if (!object || object->IsDestroyed() || !object->ActiveInHierarchy()) return nullptr;
  for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
    Component& c = object->GetComponentAt(i);
    if (c.IsDestroyed() || !c.IsEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(&c)) return h;
  }
  return nullptr;
}

// The hit object or the nearest ancestor with a handler of type H.
template <typename H>
GameObject* HandlerObject(GameObject* from) {
  for (GameObject* o = from; o; o = o->Parent())
    if (HandlerOn<H>(o)) return o;
  return nullptr;
}

bool HasRaycastTarget(const GameObject& o) {
  for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
    const Component& c = o.GetComponentAt(i);
    if (!c.IsDestroyed() && c.IsRaycastTarget()) return true;
  }
  return false;
}

bool Clips(const GameObject& o) {
  for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
    const Component& c = o.GetComponentAt(i);
    if (!c.IsDestroyed() && c.IsEnabled() && c.ClipsChildren()) return true;
  }
  return false;
}

// One enabled CanvasGroup with blocksRaycasts off is enough to take the object and its whole
// subtree out of the hit test.
bool BlocksRaycasts(const GameObject& o) {
  for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
    const auto* g = dynamic_cast<const CanvasGroup*>(&o.GetComponentAt(i));
    if (g && g->IsEnabled() && !g->IsDestroyed() && !g->blocksRaycasts) return false;
  }
  return true;
}

// Children are tried before their parent and the last child first, so the first hit found is the
// topmost. A point outside a clipping object skips all its children; without clipping, a child
// that sticks out of its parent's rectangle can still be hit.
GameObject* RaycastRecursive(GameObject& o, Vector2 p) {
  if (!o.ActiveSelf() || o.IsDestroyed() || !BlocksRaycasts(o)) return nullptr;
  const bool inside = o.Transform().ContainsScreenPoint(p);
  if (!Clips(o) || inside) {
    for (std::size_t i = o.ChildCount(); i-- > 0;)
      if (GameObject* hit = RaycastRecursive(o.GetChild(i), p)) return hit;
  }
  if (inside && HasRaycastTarget(o)) return &o;
  return nullptr;
}

// Runs one handler of a pointer event. A handler that throws is logged and
// the event goes on: a fault in one object never ends the game.
template <typename F>
void Guarded(const char* event, GameObject* object, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    wslog::Error("[InputSystem] ", event, " handler of ", object ? object->Name() : std::string("?"),
                 " failed: ", e.what());
  } catch (...) {
    wslog::Error("[InputSystem] ", event, " handler of ", object ? object->Name() : std::string("?"),
                 " failed with an unknown exception");
  }
}

}  // namespace

GameObject* InputSystem::Raycast(float x, float y) const {
  if (m_beforeRaycast) m_beforeRaycast();
  return RaycastRecursive(m_root, {x, y});
}

void InputSystem::InjectPointerDown(float x, float y) {
  // A second press without a release first ends the old one at its last position, so its targets
  // get their up and end-drag calls before m_event is reset.
  if (m_down) InjectPointerUp(m_event.position.x, m_event.position.y);
  m_event = PointerEventData{};
  m_event.position = m_event.pressPosition = {x, y};
  m_down = true;
  GameObject* hit = Raycast(x, y);
  if (m_onPress) m_onPress(hit);
  m_event.pointerEnter = hit;
  m_event.eligibleForClick = true;
  GameObject* downObject = HandlerObject<IPointerDownHandler>(hit);
  m_clickObject = HandlerObject<IPointerClickHandler>(hit);
  // Without a down handler the click target takes the press, so it still gets OnPointerUp if it
  // handles that.
  m_event.pointerPress = downObject ? downObject : m_clickObject;
  m_event.pointerDrag = HandlerObject<IDragHandler>(hit);
  if (auto* h = HandlerOn<IPointerDownHandler>(downObject))
    Guarded("OnPointerDown", downObject, [&] { h->OnPointerDown(m_event); });
}

void InputSystem::InjectPointerMove(float x, float y) {
  if (!m_down) return;
  const Vector2 p{x, y};
  m_event.delta = p - m_event.position;
  m_event.position = p;
  // The distance is measured from the press, not from the last move. With a threshold of 10, a
  // press at y 100 followed by moves to 106 and 112 starts the drag at 112, with a delta of 12
  // instead of 6.
  if (!m_event.dragging && m_event.pointerDrag && (p - m_event.pressPosition).Length() >= m_dragThreshold) {
    m_event.dragging = true;
    m_event.delta = p - m_event.pressPosition;  // the first drag step covers the way from the press
    if (auto* h = HandlerOn<IBeginDragHandler>(m_event.pointerDrag))
      Guarded("OnBeginDrag", m_event.pointerDrag, [&] { h->OnBeginDrag(m_event); });
    if (m_event.pointerPress && m_event.pointerPress != m_event.pointerDrag) {
      // The drag belongs to someone else (a scroll view under a button):
      // release the pressed object without a click.
      if (auto* up = HandlerOn<IPointerUpHandler>(m_event.pointerPress))
        Guarded("OnPointerUp", m_event.pointerPress, [&] { up->OnPointerUp(m_event); });
      // Cleared so that the release doesn't send a second OnPointerUp.
      m_event.pointerPress = nullptr;
      m_event.eligibleForClick = false;
    }
  }
  // Not an else: the move that begins a drag also delivers its first OnDrag.
  if (m_event.dragging)
    if (auto* h = HandlerOn<IDragHandler>(m_event.pointerDrag))
      Guarded("OnDrag", m_event.pointerDrag, [&] { h->OnDrag(m_event); });
}

void InputSystem::InjectPointerUp(float x, float y) {
  if (!m_down) return;
  const Vector2 p{x, y};
  m_event.delta = p - m_event.position;
  m_event.position = p;
  // Cleared before any handler runs, so IsPointerDown() is already false inside them.
  m_down = false;
  GameObject* hit = Raycast(x, y);
  m_event.pointerEnter = hit;
  if (auto* h = HandlerOn<IPointerUpHandler>(m_event.pointerPress))
    Guarded("OnPointerUp", m_event.pointerPress, [&] { h->OnPointerUp(m_event); });
  // Both ends are compared after the walk up to a click handler, so a press on one child of a
  // button and a release on another still clicks the button.
  if (m_event.eligibleForClick && m_clickObject && HandlerObject<IPointerClickHandler>(hit) == m_clickObject)
    if (auto* h = HandlerOn<IPointerClickHandler>(m_clickObject))
      Guarded("OnPointerClick", m_clickObject, [&] { h->OnPointerClick(m_event); });
  if (m_event.dragging)
    if (auto* h = HandlerOn<IEndDragHandler>(m_event.pointerDrag))
      Guarded("OnEndDrag", m_event.pointerDrag, [&] { h->OnEndDrag(m_event); });
  // Reset last, because the handlers above receive m_event by reference and the end-drag check
  // reads it.
  m_event = PointerEventData{};
  m_clickObject = nullptr;
}

void InputSystem::InjectClick(float x, float y) {
  InjectPointerDown(x, y);
  InjectPointerUp(x, y);
}

void InputSystem::InjectBack() {
  OnBack.Invoke();
}

// Only the pointers are cleared; the press itself goes on, and later events skip the missing
// target.
void InputSystem::Forget(const GameObject& object) {
  if (m_event.pointerPress == &object) m_event.pointerPress = nullptr;
  if (m_event.pointerDrag == &object) m_event.pointerDrag = nullptr;
  if (m_event.pointerEnter == &object) m_event.pointerEnter = nullptr;
  if (m_clickObject == &object) m_clickObject = nullptr;
}

}  // namespace engine
