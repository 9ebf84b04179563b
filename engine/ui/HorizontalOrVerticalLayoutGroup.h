#pragma once

#include <vector>

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GameObject;

// Children in a row (horizontal) or a column (vertical), `spacing` apart.
// Along the axis each child keeps its own size, unless the axis size is
// controlled and force-expanded: then the space is shared equally. Across
// the axis a controlled size fills the space inside the padding, otherwise
// the child keeps its size and sits by childAlignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

  void ReadFields(const TemplateFields& fields) override;
  void OnLayout() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}

 private:
  bool m_vertical;
  std::vector<GameObject*> m_scratch;
};

}  // namespace engine
