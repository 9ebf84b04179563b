/*
 * Finds the overlap from the larger minimum and the smaller maximum on each axis.
 */
#include "engine/core/Rect.h"

#include <algorithm>

namespace engine {

Rect Rect::Intersect(const Rect& o) const {
  const float x0 = std::max(x, o.x);
  const float y0 = std::max(y, o.y);
  const float x1 = std::min(XMax(), o.XMax());
  const float y1 = std::min(YMax(), o.YMax());
  // Rectangles that only share an edge count as not overlapping.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
