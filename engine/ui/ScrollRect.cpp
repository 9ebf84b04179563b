/*
 * Scrolls a content object by shifting its anchoredPosition behind this object's rectangle, the
 * viewport. Dragging moves it directly and records a velocity, which Update then plays out as
 * inertia. Layout, drag and inertia each finish with Clamp, which pulls the content back to the
 * viewport's edges. The position is reported as 0..1 per axis, with y = 1 at the top.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"

namespace engine {

namespace {

// The content's rectangle in the viewport's space (scale and rotation of
// the content are not taken into account).
Rect ContentRect(const GameObject& content) {
  const RectTransform& rt = content.Transform();
  const Rect local = rt.LocalRect();
  const Vector2 p = rt.LocalPosition();
  // The local edges are scaled before the offset is added: local x -50 at scale 2 and position 100
  // gives a left edge of 0.
  return {p.x + local.x * rt.localScale.x, p.y + local.y * rt.localScale.y, local.width * rt.localScale.x,
          local.height * rt.localScale.y};
}

}  // namespace

void ScrollRect::ReadFields(const TemplateFields& fields) {
  horizontal = fields.Bool("horizontal", horizontal);
  vertical = fields.Bool("vertical", vertical);
  inertia = fields.Bool("inertia", inertia);
  decelerationRate = fields.Float("decelerationRate", decelerationRate);
  if (fields.Has("content")) m_content = fields.Object("content");
}

Vector2 ScrollRect::ScrollRange() const {
  if (!m_content) return {0, 0};
  const Rect view = GetTransform().LocalRect();
  const Rect content = ContentRect(*m_content);
  // The distance the content can travel, 100 for content 300 wide in a viewport of 200, and zero
  // on an axis where it fits.
  return {std::max(0.0f, content.width - view.width), std::max(0.0f, content.height - view.height)};
}

void ScrollRect::Clamp() {
  if (!m_content || m_content->IsDestroyed()) return;
  const Rect view = GetTransform().LocalRect();
  const Rect c = ContentRect(*m_content);
  Vector2 shift{0, 0};
  if (c.width > view.width) {
    if (c.x > view.x)
      shift.x = view.x - c.x;
    else if (c.XMax() < view.XMax())
      shift.x = view.XMax() - c.XMax();
  } else {
    shift.x = view.x - c.x;  // smaller than the viewport: left edge
  }
  // With a viewport from 0 to 200 and content from -150 to 150, the top is 50 short, so the
  // content moves up by 50.
  if (c.height > view.height) {
    if (c.YMax() < view.YMax())
      shift.y = view.YMax() - c.YMax();
    else if (c.y > view.y)
      shift.y = view.y - c.y;
  } else {
    shift.y = view.YMax() - c.YMax();  // smaller than the viewport: top edge
  }
  // A real correction means an edge was reached, so inertia stops on that axis and goes on along
  // the other. The tolerance ignores rounding noise.
  if (std::fabs(shift.x) > 1e-4f) m_velocity.x = 0;
  if (std::fabs(shift.y) > 1e-4f) m_velocity.y = 0;
  m_content->Transform().anchoredPosition += shift;
}

Vector2 ScrollRect::NormalizedPosition() const {
  if (!m_content) return {0, 1};
  const Rect view = GetTransform().LocalRect();
  const Rect c = ContentRect(*m_content);
  const Vector2 range = ScrollRange();
  const float x = range.x > 0 ? (view.x - c.x) / range.x : 0.0f;
  // Measures how far the content's top is above the viewport's: 50 out of a range of 100 gives
  // 0.5. Without a range the result is 1, matching the top alignment in Clamp.
  const float y = range.y > 0 ? 1.0f - (c.YMax() - view.YMax()) / range.y : 1.0f;
  return {std::clamp(x, 0.0f, 1.0f), std::clamp(y, 0.0f, 1.0f)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  if (!m_content) return;
  const Rect view = GetTransform().LocalRect();
  const Rect c = ContentRect(*m_content);
  const Vector2 range = ScrollRange();
  const float wantX = view.x - std::clamp(position.x, 0.0f, 1.0f) * range.x;  // content left edge
  // The inverse of NormalizedPosition: y = 0.25 with a range of 100 puts the content's top 75
  // above the viewport's.
  const float wantTop = view.YMax() + (1.0f - std::clamp(position.y, 0.0f, 1.0f)) * range.y;  // content top
  m_content->Transform().anchoredPosition += Vector2{wantX - c.x, wantTop - c.YMax()};
  m_velocity = {0, 0};
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
  SetNormalizedPosition({NormalizedPosition().x, y});
}
void ScrollRect::SetHorizontalNormalizedPosition(float x) {
  SetNormalizedPosition({x, NormalizedPosition().y});
}

void ScrollRect::OnLayout() {
  if (!m_content) {
    // Without a configured content, a child named "Content" is preferred over the first child.
    if (GetGameObject().ChildCount() > 0) {
      GameObject* named = GetGameObject().Find("Content");
      m_content = named ? named : &GetGameObject().GetChild(0);
    }
    if (!m_content) return;
  }
  // The content's own layout first, so its size is current.
  for (std::size_t i = 0; i < m_content->ComponentCount(); ++i) {
    Component& c = m_content->GetComponentAt(i);
    if (c.IsEnabled() && !c.IsDestroyed()) c.OnLayout();
  }
  // A content that has just changed size may leave a gap at an edge, so this must follow its
  // layout.
  Clamp();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  m_dragging = true;
  m_velocity = {0, 0};
  m_lastDragPosition = e.position;
  m_lastDragTime = GetClock().UnscaledTime();
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!m_content) return;
  const Vector2 before = NormalizedPosition();
  // Screen is y-down, the canvas y-up.
  const Vector2 delta{horizontal ? e.delta.x : 0.0f, vertical ? -e.delta.y : 0.0f};
  m_content->Transform().anchoredPosition += delta;
  Clamp();
  const double now = GetClock().UnscaledTime();
  const double dt = now - m_lastDragTime;
  // Events too close in time would give a huge velocity. They keep the old reference point, so the
  // next sample covers their movement as well.
  if (dt > 1e-4) {
    const Vector2 moved = e.position - m_lastDragPosition;
    m_velocity = {horizontal ? static_cast<float>(moved.x / dt) : 0.0f,
                  vertical ? static_cast<float>(-moved.y / dt) : 0.0f};
    m_lastDragPosition = e.position;
    m_lastDragTime = now;
  }
  // Compared after clamping, so pulling against an edge raises no event.
  if (!(NormalizedPosition() == before)) onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  m_dragging = false;
  if (!inertia) m_velocity = {0, 0};
}

void ScrollRect::Update() {
  // During a drag OnDrag moves the content; applying the velocity too would move it twice.
  if (m_dragging || !m_content || (m_velocity.x == 0 && m_velocity.y == 0)) return;
  const float dt = GetClock().UnscaledDeltaTime();
  const Vector2 before = NormalizedPosition();
  m_content->Transform().anchoredPosition += m_velocity * dt;
  Clamp();
  // The rate is the share of speed left after one second, so the slowdown does not depend on frame
  // length: 0.25 over half a second keeps 0.5.
  const float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  m_velocity = m_velocity * keep;
  // Decay alone would approach zero very slowly, so a crawl below one unit per second is ended.
  if (m_velocity.Length() < 1.0f) m_velocity = {0, 0};
  if (!(NormalizedPosition() == before)) onValueChanged.Invoke(NormalizedPosition());
}

}  // namespace engine
