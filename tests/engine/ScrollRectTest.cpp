/*
 * Drives a scroll view with made-up pointer events and reads back where its content lands on
 * screen. Each test first builds a masked 200x200 viewport with content of a chosen height, then
 * drags and compares the content's top edge with the viewport's top at y = 100. Drags run without
 * any frame between their events, so they show direct following and clamping; the glide test steps
 * frames itself, because gliding needs time to pass.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace {

using enginetest::EngineFixture;

class ScrollRectTest : public EngineFixture {
 protected:
  // A 200x200 viewport at screen (100..300) with a content of the given height.
  engine::ScrollRect& Make(float contentHeight) {
    auto& view = Box(Root(), "View", 200, 200, 200, 200);
    view.AddComponent<engine::Image>();
    view.AddComponent<engine::Mask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    auto& content = view.AddChild("Content");
    auto& rt = content.Transform();
    // Stretched over the viewport's width and hung from its top edge: extra height grows
    // downwards, so the rect's y is the scroll position.
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = {0, contentHeight};
    m_content = &content;
    return scroll;
  }
  float ContentTop() const { return m_content->Transform().ScreenRect().y; }
  // Moves in four equal steps, so 250 to 150 passes 225, 200 and 175.
  void Drag(float fromY, float toY) {
    auto& in = E().Input();
    in.InjectPointerDown(200, fromY);
    const int steps = 4;
    for (int i = 1; i <= steps; ++i) in.InjectPointerMove(200, fromY + (toY - fromY) * i / steps);
    in.InjectPointerUp(200, toY);
  }
  // Set by Make, which must run before ContentTop; the scene tree owns the object.
  engine::GameObject* m_content = nullptr;
};

TEST_F(ScrollRectTest, DragMovesContentWithinItsRange) {
  auto& scroll = Make(600);  // 400 to scroll
  E().UpdateLayout();
  EXPECT_FLOAT_EQ(ContentTop(), 100);
  EXPECT_FLOAT_EQ(scroll.NormalizedPosition().y, 1.0f);
  Drag(250, 150);  // finger up by 100: content follows
  EXPECT_NEAR(ContentTop(), 0, 1e-3);
  // 100 of the 400 are scrolled and 1 is the top, so 1 - 100/400 = 0.75.
  EXPECT_NEAR(scroll.NormalizedPosition().y, 0.75f, 1e-4);
  Drag(110, 290);  // down by 180 from 100 up: clamped at the top
  EXPECT_NEAR(ContentTop(), 100, 1e-3);
  // Four drags of 180 ask for 720, more than the 400 there is.
  for (int i = 0; i < 4; ++i) Drag(290, 110);  // far past the bottom
  EXPECT_NEAR(ContentTop(), 100 - 400, 1e-3);
  EXPECT_NEAR(scroll.NormalizedPosition().y, 0.0f, 1e-4);
  scroll.SetVerticalNormalizedPosition(1.0f);
  EXPECT_NEAR(ContentTop(), 100, 1e-3);
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewportStaysAtTheTop) {
  Make(120);
  Drag(250, 150);
  EXPECT_NEAR(ContentTop(), 100, 1e-3);
}

TEST_F(ScrollRectTest, DragStartedOnAButtonScrollsWithoutClicking) {
  Make(600);
  auto& item = Box(*m_content, "Item", 100, 50, 200, 100);
  item.AddComponent<engine::Image>();
  auto& button = item.AddComponent<engine::Button>();
  int clicks = 0;
  engine::ScopedConnection c = button.onClick.Connect([&] { ++clicks; });
  // The press lands on the item, which covers y 100 to 200, and moves 30 up.
  Drag(150, 120);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.IsPressed());
  EXPECT_NEAR(ContentTop(), 70, 1e-3);
  E().Input().InjectClick(200, 100);  // a plain tap still clicks
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, ReleasedWhileMovingItGlidesOnAndStopsAtTheEdge) {
  Make(600);
  auto& in = E().Input();
  in.InjectPointerDown(200, 290);
  for (int i = 1; i <= 5; ++i) {  // 20 px per 0.1 s frame: 200 px/s upwards
    Frames(1);
    in.InjectPointerMove(200, 290 - 20.0f * i);
  }
  in.InjectPointerUp(200, 190);
  const float released = ContentTop();
  Frames(1);
  EXPECT_LT(ContentTop(), released);  // keeps going up after the release
  Frames(200);
  EXPECT_GE(ContentTop(), 100 - 400 - 1e-3);  // never past the bottom edge
  const float settled = ContentTop();
  Frames(5);
  EXPECT_FLOAT_EQ(ContentTop(), settled);  // and it stops
}

}  // namespace
