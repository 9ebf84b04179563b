/*
 * Checks where the vertical, horizontal and grid layout groups put their children and how they
 * size them, as rectangles on screen. Each test builds a 400x300 container, adds a group, sets its
 * fields, adds children and calls UpdateLayout before reading a position. Expected positions
 * include the container's offset of 100 on both axes, with y growing downwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::Rect;
using enginetest::EngineFixture;

class LayoutGroupTest : public EngineFixture {
 protected:
  // A 400x300 container whose top-left is at screen (100, 100).
  engine::GameObject& Container() {
    auto& c = Root().AddChild("Container");
    auto& rt = c.Transform();
    // Anchor and pivot are both the top-left corner. Layout coordinates grow upwards, so 100 down
    // is written as -100; the fixed corner also keeps the left and top edges in place when a group
    // changes the container's size.
    rt.anchorMin = rt.anchorMax = {0, 1};
    rt.pivot = {0, 1};
    rt.anchoredPosition = {100, -100};
    rt.sizeDelta = {400, 300};
    return c;
  }
  std::vector<engine::GameObject*> Children(engine::GameObject& parent, int n, float w, float h) {
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < n; ++i) {
      auto& c = parent.AddChild("c" + std::to_string(i));
      c.Transform().sizeDelta = {w, h};
      out.push_back(&c);
    }
    return out;
  }
  static void ExpectAt(const engine::GameObject& o, float x, float y, float w, float h) {
    const Rect r = o.Transform().ScreenRect();
    SCOPED_TRACE(o.Name());
    EXPECT_NEAR(r.x, x, 1e-3);
    EXPECT_NEAR(r.y, y, 1e-3);
    EXPECT_NEAR(r.width, w, 1e-3);
    EXPECT_NEAR(r.height, h, 1e-3);
  }
};

TEST_F(LayoutGroupTest, VerticalStacksWithPaddingSpacingAndSkipsInactiveChildren) {
  auto& box = Container();
  auto& v = box.AddComponent<engine::VerticalLayoutGroup>();
  v.padding = {10, 10, 20, 0};
  v.spacing = 5;
  auto kids = Children(box, 3, 100, 40);
  kids[1]->SetActive(false);
  E().UpdateLayout();
  // Left is 100 + 10 and top 100 + 20; the third child follows at 120 + 40 + 5 = 165, where it
  // would be at 210 if the hidden one counted.
  ExpectAt(*kids[0], 110, 120, 100, 40);
  ExpectAt(*kids[2], 110, 165, 100, 40);  // the inactive one takes no room
}

TEST_F(LayoutGroupTest, AlignmentAndControlledSizes) {
  struct Case {
    const char* name;
    engine::TextAnchor align;
    bool controlWidth, controlHeight, expandHeight;
    Rect first;  // screen rect of the first of two 100x40 children
  };
  // Two children of 40 and a gap of 10 make 90, so the free height is 210: half of it, 105, goes
  // above when centred and all of it when aligned to the bottom. With shared height each child
  // gets (300 - 10) / 2 = 145.
  const Case cases[] = {
      {"upper left", engine::TextAnchor::UpperLeft, false, false, false, {100, 100, 100, 40}},
      {"middle centre", engine::TextAnchor::MiddleCenter, false, false, false, {250, 100 + 105, 100, 40}},
      {"lower right", engine::TextAnchor::LowerRight, false, false, false, {400, 100 + 210, 100, 40}},
      {"width controlled", engine::TextAnchor::UpperLeft, true, false, false, {100, 100, 400, 40}},
      {"height shared", engine::TextAnchor::UpperLeft, false, true, true, {100, 100, 100, 145}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& box = Container();
    auto& v = box.AddComponent<engine::VerticalLayoutGroup>();
    v.spacing = 10;
    v.childAlignment = c.align;
    v.childControlWidth = c.controlWidth;
    v.childControlHeight = c.controlHeight;
    v.childForceExpandHeight = c.expandHeight;
    auto kids = Children(box, 2, 100, 40);
    E().UpdateLayout();
    ExpectAt(*kids[0], c.first.x, c.first.y, c.first.width, c.first.height);
    box.Destroy();
    Frames(1);
  }
}

TEST_F(LayoutGroupTest, HorizontalRowAndFitToContent) {
  auto& box = Container();
  auto& h = box.AddComponent<engine::HorizontalLayoutGroup>();
  h.padding = {5, 5, 0, 0};
  h.spacing = 10;
  h.childAlignment = engine::TextAnchor::MiddleLeft;
  h.fitContentWidth = true;
  auto kids = Children(box, 3, 50, 20);
  E().UpdateLayout();
  ExpectAt(*kids[0], 105, 240, 50, 20);
  ExpectAt(*kids[2], 105 + 120, 240, 50, 20);
  EXPECT_NEAR(box.Transform().Size().x, 5 + 50 * 3 + 20 + 5, 1e-3);
}

TEST_F(LayoutGroupTest, GridFillsRowsOrColumnsByConstraint) {
  struct Case {
    const char* name;
    engine::GridLayoutGroup::Constraint constraint;
    engine::GridLayoutGroup::Axis axis;
    int count;
    std::pair<int, int> shape;  // columns, rows
    float lastX, lastY;         // screen top-left of the last of 5 cells
  };
  using G = engine::GridLayoutGroup;
  // The last cell has index 4 and one step is 60 + 10 = 70. Two columns put it in row 2, column 0.
  // With two rows, five cells need three columns, and it lands in row 1, column 1 when filling by
  // rows but in row 0, column 2 when filling by columns.
  const Case cases[] = {
      // 400 wide, 60 + 10 gap: 5 fit in a row (5*60 + 4*10 = 340), 6 would not.
      {"flexible", G::Constraint::Flexible, G::Axis::Horizontal, 5, {5, 1}, 100 + 4 * 70, 100},
      {"two columns", G::Constraint::FixedColumnCount, G::Axis::Horizontal, 2, {2, 3}, 100, 100 + 2 * 70},
      {"two rows", G::Constraint::FixedRowCount, G::Axis::Horizontal, 2, {3, 2}, 100 + 70, 100 + 70},
      {"two rows, by column", G::Constraint::FixedRowCount, G::Axis::Vertical, 2, {3, 2}, 100 + 2 * 70, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& box = Container();
    auto& g = box.AddComponent<G>();
    g.cellSize = {60, 60};
    g.spacing = {10, 10};
    g.constraint = c.constraint;
    g.constraintCount = c.count;
    g.startAxis = c.axis;
    auto kids = Children(box, 5, 10, 10);
    E().UpdateLayout();
    EXPECT_EQ(g.GridShape(5), c.shape);
    // The children were made 10x10, so 60x60 shows that the cell size replaces their own.
    ExpectAt(*kids[4], c.lastX, c.lastY, 60, 60);
    box.Destroy();
    Frames(1);
  }
}

TEST_F(LayoutGroupTest, GridCentresTheBlockAndFitsItsHeight) {
  auto& box = Container();
  auto& g = box.AddComponent<engine::GridLayoutGroup>();
  g.cellSize = {100, 50};
  g.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  g.constraintCount = 3;
  g.childAlignment = engine::TextAnchor::UpperCenter;
  g.fitContentHeight = true;
  auto kids = Children(box, 4, 10, 10);
  E().UpdateLayout();
  ExpectAt(*kids[0], 150, 100, 100, 50);  // (400 - 300) / 2 from the left
  // The fourth child is alone in the second row yet starts at the same 150 as the first: the block
  // is centred as a whole, not row by row, which would put it at 250.
  ExpectAt(*kids[3], 150, 150, 100, 50);
  EXPECT_NEAR(box.Transform().Size().y, 100, 1e-3);
}

}  // namespace
