// Rounded rectangles as whole-pixel row runs: every pixel whose centre is in
// the shape is covered exactly once, no other pixel is.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RoundedRectSpans.h"

namespace {

using engine::Rect;

// Inside the rectangle with quarter-ellipse corners of radii rx, ry.
bool Inside(const Rect& r, float rx, float ry, float px, float py) {
  // The right and bottom edges are excluded, so a pixel centre lying exactly on an edge shared by
  // two rectangles belongs to one of them.
  if (px < r.x || px >= r.XMax() || py < r.y || py >= r.YMax()) return false;
  // Each radius is limited on its own axis: radii of 50 on a 60x20 rectangle become 30 and 10.
  rx = std::min(rx, r.width * 0.5f);
  ry = std::min(ry, r.height * 0.5f);
  // Finds the nearest point of the inner rectangle spanned by the corner centres. If either
  // coordinate is unchanged, the pixel lies in a straight band and is inside; otherwise it is in a
  // corner and the ellipse equation decides.
  const float cx = std::clamp(px, r.x + rx, r.XMax() - rx);
  const float cy = std::clamp(py, r.y + ry, r.YMax() - ry);
  if (cx == px || cy == py || rx <= 0 || ry <= 0) return true;
  const float dx = (px - cx) / rx, dy = (py - cy) / ry;
  return dx * dx + dy * dy <= 1.0f;
}

TEST(RoundedRectSpansTest, CoversExactlyThePixelsInsideTheShapeOnce) {
  struct Case {
    const char* name;
    Rect rect;
    float rx, ry;
    float clipTop, clipBottom;
  };
  // The last case spans y 0.6 to 0.9 and holds no row centre (0.5 or 1.5), so no pixel may be
  // covered.
  const std::vector<Case> cases = {
      {"plain rectangle", {2, 3, 20, 10}, 0, 0, 0, 100},
      {"panel on fractional edges", {1.3f, 2.7f, 40.4f, 25.2f}, 8, 8, 0, 100},
      {"pill (radius clamped to half the height)", {0, 0, 60, 20}, 50, 50, 0, 100},
      {"elliptical corners of a scaled panel", {5, 5, 50, 30}, 12, 6, 0, 100},
      {"cut by the clip rows", {0, -10, 30, 60}, 10, 10, 0, 35},
      {"thinner than a pixel row centre", {0, 0.6f, 10, 0.3f}, 0, 0, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<engine::Vertex> v;
    std::vector<int> idx;
    engine::RoundedRectSpans::Append(c.rect, c.rx, c.ry, {1, 1, 1, 1}, c.clipTop, c.clipBottom, v, idx);
    ASSERT_EQ(v.size() % 4, 0u);
    ASSERT_EQ(idx.size(), v.size() / 4 * 6);
    const int w = 80, h = 80;
    // Counts how often each pixel is covered, so an overlap shows as 2 and a gap as 0. Quads are
    // cut to this 80x80 grid below, and pixels beyond it are not checked.
    std::vector<int> hits(w * h, 0);
    for (std::size_t q = 0; q < v.size(); q += 4) {
      for (std::size_t k = q; k < q + 4; ++k) {
        EXPECT_EQ(v[k].position.x, std::round(v[k].position.x));
        EXPECT_EQ(v[k].position.y, std::round(v[k].position.y));
      }
      // Vertices 0 and 2 are read as the top-left and bottom-right corners; the two assertions
      // that follow reject empty or flipped quads.
      const int x0 = static_cast<int>(v[q].position.x), y0 = static_cast<int>(v[q].position.y);
      const int x1 = static_cast<int>(v[q + 2].position.x), y1 = static_cast<int>(v[q + 2].position.y);
      ASSERT_LT(x0, x1);
      ASSERT_LT(y0, y1);
      for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) ++hits[y * w + x];
    }
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const float py = y + 0.5f;
        // Both the shape and the clip rows are judged at the pixel's centre. With a clip from 0 to
        // 35, row 34 (centre 34.5) is the last one wanted.
        const bool want = py >= c.clipTop && py < c.clipBottom && Inside(c.rect, c.rx, c.ry, x + 0.5f, py);
        if (hits[y * w + x] != (want ? 1 : 0)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(RoundedRectSpansTest, RowsOfEqualWidthShareOneQuad) {
  std::vector<engine::Vertex> v;
  std::vector<int> idx;
  // 100 rows, corners of 4 rows each: 4 + 1 + 4 runs at most.
  engine::RoundedRectSpans::Append({0, 0, 200, 100}, 4, 4, {1, 1, 1, 1}, 0, 1000, v, idx);
  // One quad per row would give 100. The 92 rows between the corners have equal width and must
  // merge into one.
  EXPECT_LE(v.size() / 4, 9u);
  EXPECT_GE(v.size() / 4, 3u);
}

}  // namespace
