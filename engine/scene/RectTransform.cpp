/*
 * Turns anchors, pivot, size and offset into rectangles and matrices by walking up the object's
 * parents. A local rectangle has its origin at the pivot. World and screen y run in opposite
 * directions, converted with the height of the topmost object. Results are worked out on demand;
 * only LocalRect keeps one, for the length of a drawing.
 */
#include "engine/scene/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

namespace {

Rect ParentRect(const GameObject& owner) {
  const GameObject* parent = owner.Parent();
  return parent ? parent->Transform().LocalRect() : Rect{};
}

float CanvasHeight(const GameObject& owner) {
  const GameObject* top = &owner;
  while (top->Parent()) top = top->Parent();
  return top->Transform().LocalRect().height;
}

Matrix2D ParentWorld(const GameObject& owner) {
  const GameObject* parent = owner.Parent();
  return parent ? parent->Transform().LocalToWorld() : Matrix2D::Identity();
}

}  // namespace

void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

namespace {
// The drawing in progress on this thread (0: none); every drawing gets a new number.
thread_local unsigned long long t_drawing = 0;
thread_local unsigned long long t_lastDrawing = 0;
}  // namespace

void RectTransform::BeginDrawing() {
  t_drawing = ++t_lastDrawing;
}

void RectTransform::EndDrawing() {
  // The counter t_lastDrawing is left alone, so the next drawing on this thread does not match
  // rectangles kept from this one.
  t_drawing = 0;
}

Rect RectTransform::RectIn(const Rect& parent) const {
  // The anchors take a share of the parent and sizeDelta adds to it: width 200, anchors 0.25 to
  // 0.75 and sizeDelta 10 give 110. With pivot 0.5 the rectangle then starts at x = -55.
  const float w = parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  const float h = parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

Vector2 RectTransform::PositionIn(const Rect& parent) const {
  const float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
  const float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
  return {parent.x + parent.width * ax + anchoredPosition.x, parent.y + parent.height * ay + anchoredPosition.y};
}

Rect RectTransform::LocalRect() const {
  // A size or anchor changed after the first request within a drawing does not show here until
  // that drawing is over.
  if (t_drawing != 0 && m_rectDrawing == t_drawing) return m_rect;
  const Rect r = RectIn(ParentRect(m_owner));
  if (t_drawing != 0) {
    m_rectDrawing = t_drawing;
    m_rect = r;
  }
  return r;
}

void RectTransform::SetSize(Vector2 size) {
  const Rect parent = ParentRect(m_owner);
  // Solves RectIn for sizeDelta with the present anchors and parent, so a later change to either
  // changes the size again.
  sizeDelta = {size.x - parent.width * (anchorMax.x - anchorMin.x),
               size.y - parent.height * (anchorMax.y - anchorMin.y)};
}

Vector2 RectTransform::LocalPosition() const {
  return PositionIn(ParentRect(m_owner));
}

void RectTransform::SetLocalPosition(Vector2 p) {
  // Only the difference is added, so the anchor part need not be known: offset 5 at position 30,
  // moved to 40, becomes offset 15.
  anchoredPosition += p - LocalPosition();
}

Vector2 RectTransform::WorldPosition() const {
  return ParentWorld(m_owner).Apply(LocalPosition());
}

void RectTransform::SetWorldPosition(Vector2 p) {
  const Matrix2D parent = ParentWorld(m_owner);
  // An ancestor scaled to zero has no inverse; the position then stays as it was.
  if (!parent.IsInvertible()) return;
  SetLocalPosition(parent.Inverse().Apply(p));
}

Matrix2D RectTransform::LocalToWorld() const {
  // From the root down, each ancestor's rectangle worked out once (asking
  // each parent in turn would work every rectangle above out again at every
  // level): hit tests over a grid of cells do this for every cell.
  thread_local std::vector<const RectTransform*> chain;
  // The vector is shared by calls on this thread, so each call uses only the part above base and
  // cuts it back at the end.
  const std::size_t base = chain.size();
  for (const GameObject* o = &m_owner; o != nullptr; o = o->Parent()) chain.push_back(&o->Transform());
  Matrix2D m = Matrix2D::Identity();
  Rect parent{};
  for (std::size_t i = chain.size(); i-- > base;) {
    const RectTransform& t = *chain[i];
    // Read from right to left for a point: scale, rotate about the pivot, then move into the
    // parent's space.
    m = m * Matrix2D::Translation(t.PositionIn(parent)) * Matrix2D::Rotation(t.rotation) *
        Matrix2D::Scaling(t.localScale);
    // The entry at base is this object, whose own rectangle no further level needs.
    if (i > base) parent = t.RectIn(parent);
  }
  chain.resize(base);
  return m;
}

Rect RectTransform::WorldRect() const {
  const Matrix2D m = LocalToWorld();
  const Rect r = LocalRect();
  // All four corners are needed because rotation can make any of them the extreme one. A square of
  // side 100 turned by 45 degrees gives a box about 141 wide.
  const Vector2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.XMax(), r.y}), m.Apply({r.x, r.YMax()}),
                              m.Apply({r.XMax(), r.YMax()})};
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vector2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::ScreenRect() const {
  const Rect w = WorldRect();
  const float h = CanvasHeight(m_owner);
  // The top edge in world space becomes the screen y: with canvas height 600, a rectangle from y
  // 100 to 150 starts at 450.
  return {w.x, h - w.YMax(), w.width, w.height};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
  const Vector2 world{screenPoint.x, CanvasHeight(m_owner) - screenPoint.y};
  return LocalToWorld().Inverse().Apply(world);
}

Vector2 RectTransform::LocalToScreen(Vector2 localPoint) const {
  const Vector2 world = LocalToWorld().Apply(localPoint);
  return {world.x, CanvasHeight(m_owner) - world.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  const Matrix2D m = LocalToWorld();
  if (!m.IsInvertible()) return false;
  const Vector2 world{screenPoint.x, CanvasHeight(m_owner) - screenPoint.y};
  // Tested in local space, so a rotated object is hit by its real shape and not by its WorldRect
  // box.
  return LocalRect().Contains(m.Inverse().Apply(world));
}

}  // namespace engine
