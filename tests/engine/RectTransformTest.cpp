/*
 * Checks how a tree of GameObjects turns anchors, pivot, offset, scale and rotation into screen
 * rectangles. Layout values have y pointing up, while screen results have y pointing down from the
 * top of a 720x1280 root, so a vertical result is flipped against 1280. Each test builds its own
 * root and hangs children on it; the references it keeps stay usable while that root lives.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;

// A 720x1280 canvas like the engine's root.
std::unique_ptr<GameObject> Canvas() {
  auto root = std::make_unique<GameObject>("Root");
  auto& rt = root->Transform();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
  rt.sizeDelta = {720, 1280};
  return root;
}

// Compares within 0.001, since the float arithmetic behind these values need not land on exact
// numbers.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3);
  EXPECT_NEAR(r.y, y, 1e-3);
  EXPECT_NEAR(r.width, w, 1e-3);
  EXPECT_NEAR(r.height, h, 1e-3);
}

TEST(RectTransformTest, ScreenRectFollowsAnchorsPivotPositionAndSize) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect screen;  // y-down
  };
  // Size is the anchor span plus the size field: the stretched case gives 720 - 40 = 680 by 1280 -
  // 80 = 1200. The bottom strip has its lower edge at 30 and its top at 130, so its screen y is
  // 1280 - 130 = 1150.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {310, 615, 100, 50}},
      {"top-left pivot", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 20, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}, {20, 40, 680, 1200}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 100}, {0, 1150, 720, 100}},
      {"moved up", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {100, 100}, {310, 490, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = Canvas();
    auto& o = root->AddChild("O");
    auto& rt = o.Transform();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.size;
    ExpectRect(rt.ScreenRect(), c.screen.x, c.screen.y, c.screen.width, c.screen.height);
  }
}

TEST(RectTransformTest, ScaleAndRotationApplyAroundThePivotAndNest) {
  auto root = Canvas();
  auto& parent = root->AddChild("P");
  parent.Transform().sizeDelta = {200, 200};
  parent.Transform().localScale = {2, 2};
  auto& child = parent.AddChild("C");
  child.Transform().sizeDelta = {50, 50};
  child.Transform().anchoredPosition = {25, 0};
  // Parent centre (360, 640); child centre 25 * 2 to the right, size doubled.
  ExpectRect(child.Transform().ScreenRect(), 360 + 50 - 50, 640 - 50, 100, 100);

  // Without the scale the child's 25 units to the right become 25 units up after the turn, so its
  // screen y drops to 615.
  parent.Transform().localScale = {1, 1};
  parent.Transform().rotation = 90;  // counter-clockwise: +x goes to +y (up on screen)
  const Rect r = child.Transform().ScreenRect();
  EXPECT_NEAR(r.Center().x, 360, 1e-3);
  EXPECT_NEAR(r.Center().y, 640 - 25, 1e-3);
}

TEST(RectTransformTest, ScreenPointsRoundTripAndHitTestingUsesTheRotatedShape) {
  auto root = Canvas();
  auto& o = root->AddChild("O");
  o.Transform().sizeDelta = {200, 20};
  o.Transform().rotation = 45;
  const Vector2 local{30, 5};
  const Vector2 back = o.Transform().ScreenToLocal(o.Transform().LocalToScreen(local));
  EXPECT_NEAR(back.x, local.x, 1e-3);
  EXPECT_NEAR(back.y, local.y, 1e-3);
  // The bounding box corner is inside ScreenRect but outside the thin rotated bar.
  const Rect box = o.Transform().ScreenRect();
  // The box reaches about 77.8 from the centre on both axes. Its top-left corner lies across the
  // bar's long axis, so this point is about 107 away from that axis, against a half thickness of
  // 10.
  EXPECT_FALSE(o.Transform().ContainsScreenPoint({box.x + 2, box.y + 2}));
  EXPECT_TRUE(o.Transform().ContainsScreenPoint({360, 640}));
  o.Transform().localScale = {0, 0};  // collapsed: hits nothing, no division by zero
  EXPECT_FALSE(o.Transform().ContainsScreenPoint({360, 640}));
}

TEST(RectTransformTest, SettingSizeAndPositionsKeepsAnchors) {
  auto root = Canvas();
  auto& o = root->AddChild("O");
  o.Transform().StretchToParent();
  // The size asked for is absolute, but the field is relative to the stretched anchors: 700 - 720
  // = -20 and 1000 - 1280 = -280.
  o.Transform().SetSize({700, 1000});
  EXPECT_EQ(o.Transform().sizeDelta, (Vector2{-20, -280}));
  o.Transform().SetWorldPosition({100, 200});
  EXPECT_NEAR(o.Transform().WorldPosition().x, 100, 1e-3);
  EXPECT_NEAR(o.Transform().WorldPosition().y, 200, 1e-3);
  EXPECT_EQ(o.Transform().anchorMin, (Vector2{0, 0}));
}

}  // namespace
