/*
 * Places the active children in a grid of equal cells. OnLayout asks GridShape for columns and
 * rows, works out the size of the whole block, fits the group to it if wanted, and then aligns the
 * block and places each child by its index. GridShape reads the group's current size, so in
 * Flexible mode it has to run before any fitting changes that size.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"

namespace engine {

void GridLayoutGroup::ReadFields(const TemplateFields& fields) {
  LayoutGroup::ReadFields(fields);
  cellSize = fields.Vec2("cellSize", cellSize);
  spacing = fields.Vec2("spacing", spacing);
  const std::string axis = fields.String("startAxis", "Horizontal");
  // Any text other than Vertical, or no field at all, gives Horizontal; an unknown constraint
  // below warns instead and keeps its value.
  startAxis = axis == "Vertical" ? Axis::Vertical : Axis::Horizontal;
  const std::string c = fields.String("constraint", "Flexible");
  if (c == "FixedColumnCount")
    constraint = Constraint::FixedColumnCount;
  else if (c == "FixedRowCount")
    constraint = Constraint::FixedRowCount;
  else if (c == "Flexible")
    constraint = Constraint::Flexible;
  else
    fields.Warn("constraint", "is not Flexible, FixedColumnCount or FixedRowCount");
  constraintCount = std::max(1, fields.Int("constraintCount", constraintCount));
}

std::pair<int, int> GridLayoutGroup::GridShape(int count) const {
  if (count <= 0) return {0, 0};
  const int fixed = std::max(1, constraintCount);
  auto fit = [](float inner, float cell, float gap) {
    const float step = cell + gap;
    // n cells need n - 1 gaps, so one gap is added before dividing: 320 wide with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The small term keeps a rounding error from turning an exact
    // fit into 2.
    return step > 0.0f ? std::max(1, static_cast<int>(std::floor((inner + gap) / step + 1e-4f))) : 1;
  };
  const Vector2 size = GetTransform().Size();
  int cols = 1;
  int rows = 1;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      cols = fixed;
      // Rounds up, so 7 children in 3 columns take 3 rows.
      rows = (count + cols - 1) / cols;
      break;
    case Constraint::FixedRowCount:
      rows = fixed;
      cols = (count + rows - 1) / rows;
      break;
    case Constraint::Flexible:
      if (startAxis == Axis::Horizontal) {
        cols = std::min(count, fit(size.x - padding.left - padding.right, cellSize.x, spacing.x));
        rows = (count + cols - 1) / cols;
      } else {
        rows = std::min(count, fit(size.y - padding.top - padding.bottom, cellSize.y, spacing.y));
        cols = (count + rows - 1) / rows;
      }
      break;
  }
  // Three children with 5 fixed columns fill only 3, and the block is then aligned by the width it
  // really uses.
  if (cols > count && startAxis == Axis::Horizontal) cols = count;
  if (rows > count && startAxis == Axis::Vertical) rows = count;
  return {cols, rows};
}

void GridLayoutGroup::OnLayout() {
  ActiveChildren(m_scratch);
  const int n = static_cast<int>(m_scratch.size());
  const auto [cols, rows] = GridShape(n);
  RectTransform& self = GetTransform();
  Vector2 size = self.Size();
  const float blockW = cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
  const float blockH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  if (fitContentWidth || fitContentHeight) {
    if (fitContentWidth) size.x = blockW + padding.left + padding.right;
    if (fitContentHeight) size.y = blockH + padding.top + padding.bottom;
    self.SetSize(size);
  }
  // Comes after the fitting, so an empty group still shrinks to its padding, and before the loop,
  // where cols and rows must not be 0.
  if (n == 0) return;
  const Vector2 f = AnchorFractions(childAlignment);
  // The share of the free space that lies before the block; a fitted width leaves none, so the
  // block starts at the padding.
  const float x0 = padding.left + (size.x - padding.left - padding.right - blockW) * f.x;
  const float y0 = padding.top + (size.y - padding.top - padding.bottom - blockH) * f.y;
  for (int i = 0; i < n; ++i) {
    // With 3 columns, child 4 lands in column 1 of row 1; filling down 2 rows, child 3 does.
    const int col = startAxis == Axis::Horizontal ? i % cols : i / rows;
    const int row = startAxis == Axis::Horizontal ? i / cols : i % rows;
    Place(*m_scratch[i], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y), cellSize.x,
          cellSize.y);
  }
}

}  // namespace engine
