#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class GameObject;
class TemplateFields;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Base of the layout groups: places the active children of its object
// (inactive children are skipped)
// inside the rectangle minus padding. Placed children get top-left anchors
// (0,1)-(0,1); their pivot is kept.
class LayoutGroup : public Component {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // Grow or shrink this object's own size along the layout to fit the
  // children plus padding (a scroll view's content).
  bool fitContentWidth = false;
  bool fitContentHeight = false;

  void ReadFields(const TemplateFields& fields) override;

 protected:
  // Puts a child's rectangle with its top-left corner at (x, y) below the
  // parent's top-left corner (y grows downwards), size w x h.
  static void Place(GameObject& child, float x, float y, float w, float h);
  // The active children in order.
  void ActiveChildren(std::vector<GameObject*>& out) const;
};

// Reads an alignment field ("UpperLeft" ... "LowerRight").
[[nodiscard]] TextAnchor ReadAnchor(const TemplateFields& fields, std::string_view name, TextAnchor fallback);

}  // namespace engine
