/*
 * Gives layout groups their common steps: reading padding, alignment and fit options from a
 * template, collecting the children to place, and turning top-left, y-down coordinates into a
 * child's anchors and position.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"

namespace engine {

namespace {
TextAnchor ParseAnchor(const std::string& name, TextAnchor fallback) {
  // The index of a name becomes the enum value, so this order must match TextAnchor;
  // "MiddleCenter" gives 4.
  static const char* const kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                       "MiddleLeft", "MiddleCenter", "MiddleRight",
                                       "LowerLeft",  "LowerCenter",  "LowerRight"};
  for (int i = 0; i < 9; ++i)
    if (name == kNames[i]) return static_cast<TextAnchor>(i);
  return fallback;
}
}  // namespace

TextAnchor ReadAnchor(const TemplateFields& fields, std::string_view name, TextAnchor fallback) {
  if (!fields.Has(name)) return fallback;
  const std::string text = fields.String(name);
  // -1 lies outside the table's 0..8, which lets an unknown name be told from a valid one and
  // reported.
  const TextAnchor a = ParseAnchor(text, static_cast<TextAnchor>(-1));
  if (static_cast<int>(a) == -1) {
    fields.Warn(name, "is not an alignment (UpperLeft ... LowerRight)");
    return fallback;
  }
  return a;
}

void LayoutGroup::ReadFields(const TemplateFields& fields) {
  const auto p = fields.Floats("padding");  // [left, right, top, bottom] or one value for all
  if (p.size() == 4)
    padding = {p[0], p[1], p[2], p[3]};
  else if (p.size() == 1)
    padding = {p[0], p[0], p[0], p[0]};
  else if (!p.empty())
    fields.Warn("padding", "must be [left, right, top, bottom] or [all]");
  childAlignment = ReadAnchor(fields, "childAlignment", childAlignment);
  fitContentWidth = fields.Bool("fitContentWidth", fitContentWidth);
  fitContentHeight = fields.Bool("fitContentHeight", fitContentHeight);
}

void LayoutGroup::Place(GameObject& child, float x, float y, float w, float h) {
  RectTransform& rt = child.Transform();
  rt.anchorMin = rt.anchorMax = {0, 1};
  rt.sizeDelta = {w, h};
  // The position refers to the pivot, and y changes sign. A 100 x 40 child with a centred pivot
  // placed at (10, 20) gets (60, -40).
  rt.anchoredPosition = {x + rt.pivot.x * w, -(y + (1.0f - rt.pivot.y) * h)};
}

void LayoutGroup::ActiveChildren(std::vector<GameObject*>& out) const {
  out.clear();
  const GameObject& self = GetGameObject();
  for (std::size_t i = 0; i < self.ChildCount(); ++i) {
    GameObject& c = self.GetChild(i);
    if (c.ActiveSelf() && !c.IsDestroyed()) out.push_back(&c);
  }
}

}  // namespace engine
