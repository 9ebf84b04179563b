// Touches map onto the logical screen through the same box the canvas is
// drawn into, at every window shape and pixel density.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Letterbox.h"

namespace {

struct Window {
  int pointsW, pointsH;  // the window's size as events measure it
  int pixelsW, pixelsH;  // its drawable size
};

struct LogicalPoint {
  float x, y;
};

// Where a logical point shows in the window, worked out from the picture:
// the canvas scaled by the smaller ratio, centred, then pixels -> points.
LogicalPoint Shown(const Window& w, LogicalPoint p, int lw, int lh) {
  const double scale = std::min(static_cast<double>(w.pixelsW) / lw, static_cast<double>(w.pixelsH) / lh);
  const double boxW = std::floor(lw * scale), boxH = std::floor(lh * scale);
  const double left = std::floor((w.pixelsW - boxW) / 2), top = std::floor((w.pixelsH - boxH) / 2);
  const double px = left + p.x * boxW / lw, py = top + p.y * boxH / lh;
  return {static_cast<float>(px * w.pointsW / w.pixelsW), static_cast<float>(py * w.pointsH / w.pixelsH)};
}

TEST(LetterboxTest, WindowPointsMapBackToTheLogicalPointAtEverySize) {
  const int lw = 720, lh = 1280;
  const Window windows[] = {
      {720, 1280, 720, 1280},    // the logical size
      {360, 640, 360, 640},      // half
      {1280, 720, 1280, 720},    // landscape: bars left and right
      {1080, 2340, 1080, 2340},  // a tall phone: bars above and below
      {360, 780, 1080, 2340},    // the same phone in points at 3x density
      {800, 600, 1600, 1200},    // 2x density, landscape
      {501, 997, 501, 997},      // odd sizes: the box does not divide evenly
      {721, 1279, 721, 1279},
  };
  const LogicalPoint points[] = {{0.5f, 0.5f}, {360, 640}, {25, 240}, {719.5f, 1279.5f}, {100, 1200}, {700, 10}};
  for (const Window& w : windows) {
    // One window point, in logical pixels: the precision a touch can have.
    const double boxScale = std::min(static_cast<double>(w.pixelsW) / lw, static_cast<double>(w.pixelsH) / lh);
    const double tolerance = static_cast<double>(w.pixelsW) / w.pointsW / boxScale + 1e-3;
    for (const LogicalPoint p : points) {
      SCOPED_TRACE(testing::Message() << w.pointsW << "x" << w.pointsH << " points, " << w.pixelsW << "x"
                                      << w.pixelsH << " pixels, logical " << p.x << "," << p.y);
      const LogicalPoint shown = Shown(w, p, lw, lh);
      const engine::Vector2 back =
          engine::WindowPointToLogical(shown.x, shown.y, w.pointsW, w.pointsH, w.pixelsW, w.pixelsH, lw, lh);
      EXPECT_NEAR(back.x, p.x, tolerance);
      EXPECT_NEAR(back.y, p.y, tolerance);
    }
  }
}

TEST(LetterboxTest, TheBoxIsCentredAndFillsOneSide) {
  struct Case {
    int ow, oh;
    engine::PixelBox box;
  };
  const Case cases[] = {
      {720, 1280, {0, 0, 720, 1280}},
      {1280, 720, {437, 0, 405, 720}},  // 720 * 720 / 1280 = 405 wide
      {1080, 2340, {0, 210, 1080, 1920}},
      {0, 720, {0, 0, 0, 0}},            // no output: no box
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ow << "x" << c.oh);
    const engine::PixelBox b = engine::LetterboxIn(c.ow, c.oh, 720, 1280);
    EXPECT_EQ(b.x, c.box.x);
    EXPECT_EQ(b.y, c.box.y);
    EXPECT_EQ(b.w, c.box.w);
    EXPECT_EQ(b.h, c.box.h);
  }
}

// The two cases that used to select the wrong cell: a press near the left of
// column 0 in a landscape window, near the top of row 0 in a tall phone.
TEST(LetterboxTest, APressOnTheFirstColumnOrRowStaysThere) {
  const engine::Vector2 landscape = engine::WindowPointToLogical(440, 360, 1280, 720, 1280, 720, 720, 1280);
  EXPECT_LT(landscape.x, 10.0f);
  EXPECT_NEAR(landscape.y, 640.0f, 1.0f);
  const engine::Vector2 tall = engine::WindowPointToLogical(540, 215, 1080, 2340, 1080, 2340, 720, 1280);
  EXPECT_LT(tall.y, 5.0f);
  EXPECT_GE(tall.y, 0.0f);
}

}  // namespace
