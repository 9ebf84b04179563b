/*
 * Checks the rub-off mask against slow measures worked out independently, then the image that uses
 * it through real pointer input. The mask cases compare strokes with each pixel's distance to the
 * segment, the running count with a full recount, and the changed rectangle with the pixels that
 * changed. The last case drags over a cover in a running engine and looks at the mask that
 * results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "engine/ui/AlphaMask.h"
#include "engine/ui/ErasableImage.h"

namespace {

using engine::AlphaMask;
using engine::Vector2;

// A pixel counts as rubbed below half opacity, 128. The mask's own running count has to use the
// same limit, or soft edge pixels would make the two differ.
std::int64_t CountRubbed(const AlphaMask& m) {
  std::int64_t n = 0;
  for (int y = 0; y < m.Height(); ++y)
    for (int x = 0; x < m.Width(); ++x) n += m.At(x, y) < 128;
  return n;
}

// Distance from the pixel centre to the segment.
float DistanceToSegment(int x, int y, Vector2 a, Vector2 b) {
  const float px = x + 0.5f - a.x, py = y + 0.5f - a.y, dx = b.x - a.x, dy = b.y - a.y;
  const float len = dx * dx + dy * dy;
  // The projection is clamped to the segment's ends, which gives the capsule its round caps. A
  // segment of no length would divide by zero, so it is measured from its first point.
  const float t = len > 0 ? std::clamp((px * dx + py * dy) / len, 0.0f, 1.0f) : 0.0f;
  return std::hypot(px - t * dx, py - t * dy);
}

TEST(AlphaMaskTest, AFastStrokeClearsItsWholeCapsuleAndNothingBeyond) {
  struct Case {
    Vector2 a, b;
    float radius;
  };
  // Two slanted strokes in opposite directions, a stroke of no length, and one that starts and
  // ends outside the mask.
  for (const Case& c : {Case{{5, 5}, {195, 95}, 6}, Case{{190, 10}, {10, 90}, 3}, Case{{100, 50}, {100, 50}, 10},
                        Case{{-20, 50}, {220, 50}, 4}}) {
    AlphaMask m(200, 100);
    m.Stroke(c.a, c.b, c.radius);
    for (int y = 0; y < m.Height(); ++y) {
      for (int x = 0; x < m.Width(); ++x) {
        const float d = DistanceToSegment(x, y, c.a, c.b);
        // The half pixel on either side of the edge is left open because it may be partly clear.
        // For radius 6, pixels up to 5.5 away must be 0 and those from 6.5 on must be 255.
        if (d <= c.radius - 0.5f) ASSERT_EQ(m.At(x, y), 0) << x << "," << y;
        if (d >= c.radius + 0.5f) ASSERT_EQ(m.At(x, y), 255) << x << "," << y;
      }
    }
  }
}

TEST(AlphaMaskTest, TheRubbedCountFollowsEveryChangeWithoutCountingAPixelTwice) {
  AlphaMask m(120, 80);
  // The path crosses itself, stays on one point for a stroke and leaves the mask, so many pixels
  // are covered again.
  const Vector2 path[] = {{10, 10}, {110, 12}, {60, 70}, {10, 10}, {10, 10}, {118, 78}, {300, 300}};
  for (std::size_t i = 1; i < std::size(path); ++i) {
    m.Stroke(path[i - 1], path[i], 7.5f);
    ASSERT_EQ(m.RubbedPixels(), CountRubbed(m)) << "after stroke " << i;
  }
  EXPECT_NEAR(m.RubbedFraction(), static_cast<float>(CountRubbed(m)) / (120 * 80), 1e-6);
  // A brush larger than the mask clears all of it.
  m.Dot({60, 40}, 500);
  EXPECT_FLOAT_EQ(m.RubbedFraction(), 1.0f);
  m.Reset(120, 80);
  EXPECT_EQ(m.RubbedPixels(), 0);
  EXPECT_EQ(m.At(60, 40), 255);
}

TEST(AlphaMaskTest, TheChangedRectangleHoldsEveryChangeAndIsTakenOnce) {
  AlphaMask m(300, 200);
  (void)m.TakeDirty();  // the first upload is the whole mask
  m.Stroke({50, 40}, {80, 60}, 5);
  m.Dot({250, 150}, 3);
  const auto d = m.TakeDirty();
  for (int y = 0; y < m.Height(); ++y)
    for (int x = 0; x < m.Width(); ++x)
      if (m.At(x, y) != 255) ASSERT_TRUE(x >= d.x0 && x < d.x1 && y >= d.y0 && y < d.y1) << x << "," << y;
  // One rectangle spans both marks, about 208 x 118 pixels, well under the whole mask.
  EXPECT_LT((d.x1 - d.x0) * (d.y1 - d.y0), 300 * 200);
  EXPECT_TRUE(m.TakeDirty().Empty());
  std::vector<std::uint8_t> rgba;
  const std::uint8_t grey[4] = {128, 128, 128, 255};
  m.CopyRgba({50, 50, 52, 51}, grey, rgba);
  // Two pixels of four bytes each. The alpha comes from the mask, not from the colour's 255.
  ASSERT_EQ(rgba.size(), 8u);
  EXPECT_EQ(rgba[3], m.At(50, 50));
  EXPECT_EQ(rgba[0], 128);
}

class ErasableImageTest : public enginetest::EngineFixture {};

TEST_F(ErasableImageTest, DraggingOverTheCoverRubsUnderThePointer) {
  // 200 x 100 at screen x 100..300, y 150..250.
  auto& card = Box(Root(), "Cover", 200, 200, 200, 100);
  auto& cover = card.AddComponent<engine::ErasableImage>();
  cover.brushRadius = 5;
  int moves = 0;
  cover.onRubMove = [&](Vector2) { ++moves; };
  E().UpdateLayout();
  auto& in = E().Input();
  // The card's top left is at (100, 150), so the pointer at (110, 160) touches mask pixel (10,
  // 10), and (290, 240) touches (190, 90).
  in.InjectPointerDown(110, 160);
  in.InjectPointerMove(290, 160);  // one jump across the card
  in.InjectPointerMove(290, 240);
  in.InjectPointerUp(290, 240);
  EXPECT_GE(moves, 2);
  const AlphaMask& m = cover.Mask();
  ASSERT_EQ(m.Width(), 200);
  ASSERT_EQ(m.Height(), 100);
  for (int x = 10; x <= 190; x += 5) EXPECT_EQ(m.At(x, 10), 0) << x;  // the top row of the path, no gaps
  for (int y = 10; y <= 90; y += 5) EXPECT_EQ(m.At(190, y), 0) << y;
  EXPECT_EQ(m.At(100, 50), 255);  // the middle was never touched
  // The path is 180 + 80 pixels long and 10 wide, about 2600 of 20000 pixels or 0.13.
  EXPECT_GT(cover.RubbedFraction(), 0.05f);
  EXPECT_LT(cover.RubbedFraction(), 0.3f);
  cover.ResetCover();
  EXPECT_EQ(cover.RubbedFraction(), 0.0f);
}

}  // namespace
