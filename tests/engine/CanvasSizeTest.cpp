#include <gtest/gtest.h>

#include "engine/CanvasSize.h"

namespace {

using engine::CanvasSize;

// The canvas keeps 720 units on the short side and follows the window's
// aspect on the long side between 16:9 and 21:9.
TEST(CanvasSizeTest, LongSideFollowsTheWindowAspect) {
  struct Case {
    int windowW, windowH;
    int width, height;
  };
  const Case cases[] = {
      {720, 1280, 720, 1280},   // 9:16
      {1080, 1920, 720, 1280},  // 9:16 at a higher density
      {1080, 2340, 720, 1560},  // 9:19.5
      {1440, 3200, 720, 1600},  // 9:20
      {1080, 2520, 720, 1680},  // 9:21
      {1080, 3000, 720, 1680},  // taller than 9:21: capped
      {768, 1024, 720, 1280},   // 3:4 tablet: never shorter than 16:9
      {1280, 720, 1280, 720},   // landscape 16:9
      {2400, 1080, 1600, 720},  // landscape 20:9
      {720, 720, 720, 1280},    // square: portrait
      {0, 0, 720, 1280},        // no size yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH);
    const CanvasSize size = CanvasSize::ForWindow(c.windowW, c.windowH);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    EXPECT_EQ(size.Landscape(), c.width > c.height);
  }
}

}  // namespace
