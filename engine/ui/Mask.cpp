/*
 * Pushes a screen clip before the children are drawn and pops it after them; m_pushed pairs the
 * two calls, so a pop happens only after a push.
 */
#include "engine/ui/Mask.h"

#include <algorithm>

#include "engine/render/RenderContext.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Mask::Render(RenderContext& ctx) {
  const Rect r = GetTransform().LocalRect();
  const Vector2 corners[4] = {ctx.ToScreen({r.x, r.y}), ctx.ToScreen({r.XMax(), r.y}),
                              ctx.ToScreen({r.x, r.YMax()}), ctx.ToScreen({r.XMax(), r.YMax()})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  // Taking the extremes keeps width and height non-negative even if the screen transform flips or
  // rotates the corners.
  for (const Vector2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  ctx.Renderer().PushClip({x0, y0, x1 - x0, y1 - y0});
  m_pushed = true;
}

void Mask::RenderAfterChildren(RenderContext& ctx) {
  if (!m_pushed) return;
  ctx.Renderer().PopClip();
  m_pushed = false;
}

}  // namespace engine
