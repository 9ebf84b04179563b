#pragma once
// The rectangle transform every GameObject has. Conventions:
//  * Canvas space is y-up with its origin at the bottom-left of the logical
//    screen (720x1280 by default), like the anchors: (0,0) bottom-left,
//    (1,1) top-right of the parent.
//  * Screen space (input, the automation port, ScreenRect) is y-down with
//    its origin at the top-left, in logical pixels.
//  * The object's size is parentSize * (anchorMax - anchorMin) + sizeDelta;
//    its pivot sits at lerp(anchorMin, anchorMax, pivot) of the parent rect
//    plus anchoredPosition. Scale and rotation (z, degrees, counter-clockwise)
//    apply around the pivot.

#include "engine/core/Matrix2D.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

class RectTransform {
 public:
  explicit RectTransform(GameObject& owner) : m_owner(owner) {}

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};
  Vector2 localScale{1, 1};
  float rotation = 0.0f;        // z, degrees
  float localPositionZ = 0.0f;  // kept for 3-D style tweens, not drawn
  Vector2 rotationXY{0, 0};     // x/y rotation, kept, not drawn

  // Both anchors at the same point (fixed size) / stretched to fill the parent.
  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  void StretchToParent();  // anchors (0,0)-(1,1), sizeDelta 0, position 0

  // The rectangle in this object's own space (pivot at the origin).
  [[nodiscard]] Rect LocalRect() const;

  // While the scene is drawn nothing moves, so each rectangle is worked out
  // once per drawing (it depends on every ancestor's): the engine brackets
  // its drawing with these.
  static void BeginDrawing();
  static void EndDrawing();
  [[nodiscard]] Vector2 Size() const { return LocalRect().Size(); }
  // Sets sizeDelta so that the size becomes `size`.
  void SetSize(Vector2 size);

  // The pivot's position in the parent's space.
  [[nodiscard]] Vector2 LocalPosition() const;
  void SetLocalPosition(Vector2 p);
  // The pivot's position in canvas space.
  [[nodiscard]] Vector2 WorldPosition() const;
  void SetWorldPosition(Vector2 p);

  // Local space -> canvas space.
  [[nodiscard]] Matrix2D LocalToWorld() const;
  // The bounding box of the rectangle in canvas space (y-up).
  [[nodiscard]] Rect WorldRect() const;
  // The bounding box in screen space (y-down, top-left origin).
  [[nodiscard]] Rect ScreenRect() const;

  // Screen (y-down) <-> this object's local space.
  [[nodiscard]] Vector2 ScreenToLocal(Vector2 screenPoint) const;
  [[nodiscard]] Vector2 LocalToScreen(Vector2 localPoint) const;
  // True when the screen point lies inside the (possibly rotated) rectangle.
  [[nodiscard]] bool ContainsScreenPoint(Vector2 screenPoint) const;

  [[nodiscard]] GameObject& Owner() const { return m_owner; }

 private:
  // The rectangle and the pivot's position for a parent rectangle.
  [[nodiscard]] Rect RectIn(const Rect& parent) const;
  [[nodiscard]] Vector2 PositionIn(const Rect& parent) const;
  GameObject& m_owner;
  mutable unsigned long long m_rectDrawing = 0;  // the drawing m_rect belongs to
  mutable Rect m_rect;
};

}  // namespace engine
