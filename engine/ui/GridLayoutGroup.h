#pragma once

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GameObject;

// Children in cells of cellSize, filled row by row from the top-left
// (startAxis Horizontal) or column by column (Vertical). The number of
// columns is fixed (FixedColumnCount), follows from a fixed number of rows
// (FixedRowCount), or is as many as fit the width (Flexible). The block of
// cells sits inside the padding by childAlignment. Children are resized to
// cellSize.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  enum class Axis { Horizontal, Vertical };

  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  // Columns and rows for `count` children at the current size.
  [[nodiscard]] std::pair<int, int> GridShape(int count) const;

  void ReadFields(const TemplateFields& fields) override;
  void OnLayout() override;

 private:
  std::vector<GameObject*> m_scratch;
};

}  // namespace engine
