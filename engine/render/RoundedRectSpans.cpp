/*
 * Turns a rounded rectangle into quads by walking its pixel rows downwards. Each row gets a first
 * pixel and an end pixel from the corner insets, and neighbouring rows with the same two ends are
 * merged into one quad.
 */
#include "engine/render/RoundedRectSpans.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The first pixel whose centre is at or right of (below) v.
int FirstCentreFrom(float v) {
  // 2.5 gives 2 and 2.6 gives 3. Used for both ends of a span, the end being exclusive, it keeps
  // shapes that share an edge from sharing pixels.
  return static_cast<int>(std::ceil(v - 0.5f));
}

// How far the shape's edge is pulled in on a row whose centre is `d` inside
// the straight part of a corner of radii (r along the row, rr across it).
float CornerInset(float d, float r, float rr) {
  if (d <= 0.0f || rr <= 0.0f) return 0.0f;
  // With r = rr = 10 and d = 6, t is 0.6, the root is 0.8 and the inset is 2.
  const float t = std::min(d / rr, 1.0f);
  return r * (1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)));
}

void AddQuad(int x0, int y0, int x1, int y1, const Color& color, std::vector<Vertex>& vertices,
             std::vector<int>& indices) {
  // The buffers may already hold other geometry, so the indices count from here.
  const int base = static_cast<int>(vertices.size());
  const float fx0 = static_cast<float>(x0), fy0 = static_cast<float>(y0);
  const float fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1);
  vertices.push_back({{fx0, fy0}, color, {0, 0}});
  vertices.push_back({{fx1, fy0}, color, {1, 0}});
  vertices.push_back({{fx1, fy1}, color, {1, 1}});
  vertices.push_back({{fx0, fy1}, color, {0, 1}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

}  // namespace

void RoundedRectSpans::Append(const Rect& screen, float rx, float ry, const Color& color, float clipTop,
                              float clipBottom, std::vector<Vertex>& vertices, std::vector<int>& indices) {
  if (screen.width <= 0.0f || screen.height <= 0.0f) return;
  rx = std::clamp(rx, 0.0f, screen.width * 0.5f);
  ry = std::clamp(ry, 0.0f, screen.height * 0.5f);
  const int rowBegin = std::max(FirstCentreFrom(screen.y), static_cast<int>(std::floor(clipTop)));
  const int rowEnd = std::min(FirstCentreFrom(screen.YMax()), static_cast<int>(std::ceil(clipBottom)));
  int runTop = rowBegin, runX0 = 0, runX1 = 0;
  bool inRun = false;
  for (int row = rowBegin; row < rowEnd; ++row) {
    const float centre = static_cast<float>(row) + 0.5f;
    const float fromTop = screen.y + ry - centre;
    const float fromBottom = centre - (screen.YMax() - ry);
    // ry is at most half the height, so no row lies in both a top and a bottom corner; the larger
    // inset is the one that applies.
    const float inset = std::max(CornerInset(fromTop, rx, ry), CornerInset(fromBottom, rx, ry));
    const int x0 = FirstCentreFrom(screen.x + inset);
    const int x1 = FirstCentreFrom(screen.XMax() - inset);
    // A run is closed before the same row may open the next. A row without pixels also differs
    // from the open run and so ends it.
    if (inRun && (x0 != runX0 || x1 != runX1)) {
      AddQuad(runX0, runTop, runX1, row, color, vertices, indices);
      inRun = false;
    }
    if (!inRun && x1 > x0) {
      inRun = true;
      runTop = row;
      runX0 = x0;
      runX1 = x1;
    }
  }
  // The last run has no later row to close it.
  if (inRun) AddQuad(runX0, runTop, runX1, rowEnd, color, vertices, indices);
}

}  // namespace engine
