/*
 * Lays the active children out in one line, using the same code for rows and columns. OnLayout
 * first maps widths, heights and paddings to along and across the line, then measures the
 * children, fits the group to them if wanted, and last walks a cursor along the line, placing each
 * child. The group's size must be final before the free space is worked out, since both sharing
 * and alignment depend on it.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::ReadFields(const TemplateFields& fields) {
  LayoutGroup::ReadFields(fields);
  spacing = fields.Float("spacing", spacing);
  childControlWidth = fields.Bool("childControlWidth", childControlWidth);
  childControlHeight = fields.Bool("childControlHeight", childControlHeight);
  childForceExpandWidth = fields.Bool("childForceExpandWidth", childForceExpandWidth);
  childForceExpandHeight = fields.Bool("childForceExpandHeight", childForceExpandHeight);
  reverseArrangement = fields.Bool("reverseArrangement", reverseArrangement);
}

void HorizontalOrVerticalLayoutGroup::OnLayout() {
  ActiveChildren(m_scratch);
  if (reverseArrangement) std::reverse(m_scratch.begin(), m_scratch.end());
  const int n = static_cast<int>(m_scratch.size());
  RectTransform& self = GetTransform();
  Vector2 size = self.Size();

  // Axis 0 = along the layout, 1 = across; v() picks x/y accordingly.
  const int along = m_vertical ? 1 : 0;
  // Returns a reference, so it serves to write a component of size as well as to read one.
  auto v = [](Vector2& p, int axis) -> float& { return axis == 0 ? p.x : p.y; };
  const bool controlAlong = m_vertical ? childControlHeight : childControlWidth;
  const bool expandAlong = m_vertical ? childForceExpandHeight : childForceExpandWidth;
  const bool controlAcross = m_vertical ? childControlWidth : childControlHeight;
  const bool fitAlong = m_vertical ? fitContentHeight : fitContentWidth;
  const bool fitAcross = m_vertical ? fitContentWidth : fitContentHeight;
  const float padStartAlong = m_vertical ? padding.top : padding.left;
  const float padAlong = m_vertical ? padding.top + padding.bottom : padding.left + padding.right;
  const float padStartAcross = m_vertical ? padding.left : padding.top;
  const float padAcross = m_vertical ? padding.left + padding.right : padding.top + padding.bottom;

  // Natural sizes (before this layout moves anything).
  float total = 0.0f;
  float widestAcross = 0.0f;
  for (GameObject* c : m_scratch) {
    Vector2 s = c->Transform().Size();
    total += v(s, along);
    widestAcross = std::max(widestAcross, v(s, 1 - along));
  }
  total += spacing * std::max(0, n - 1);

  if (fitAlong) {
    v(size, along) = total + padAlong;
  }
  // Children controlled across take their size from the group, so the group cannot take its own
  // from them and keeps what it has.
  if (fitAcross && !controlAcross) v(size, 1 - along) = widestAcross + padAcross;
  if (fitAlong || fitAcross) self.SetSize(size);

  const float innerAlong = v(size, along) - padAlong;
  const float innerAcross = v(size, 1 - along) - padAcross;
  // Sharing needs a size that is given from outside; when the group is fitted to its children
  // there is no spare space to hand out.
  const bool shareAlong = controlAlong && expandAlong && !fitAlong && n > 0;
  // An inner length of 320 with 3 children and a spacing of 10 gives (320 - 20) / 3 = 100 each.
  const float shared = shareAlong ? (innerAlong - spacing * (n - 1)) / n : 0.0f;
  // The shares and gaps fill the space exactly, which leaves nothing for the alignment below to
  // move.
  if (shareAlong) total = innerAlong;

  const Vector2 fractions = AnchorFractions(childAlignment);  // x: 0 left..1 right, y: 0 top..1 bottom
  const float alignAlong = m_vertical ? fractions.y : fractions.x;
  const float alignAcross = m_vertical ? fractions.x : fractions.y;

  // With 300 inside and 200 used, centring starts 50 past the padding. If the children are too
  // long the difference is negative, and centred ones stick out equally at both ends.
  float cursor = padStartAlong + (innerAlong - total) * alignAlong;
  for (GameObject* c : m_scratch) {
    Vector2 s = c->Transform().Size();
    float sAlong = shareAlong ? shared : v(s, along);
    float sAcross = controlAcross ? innerAcross : v(s, 1 - along);
    // A controlled child is as large as the space, so this comes down to the padding alone.
    const float across = padStartAcross + (innerAcross - sAcross) * alignAcross;
    if (m_vertical)
      Place(*c, across, cursor, sAcross, sAlong);
    else
      Place(*c, cursor, across, sAlong, sAcross);
    cursor += sAlong + spacing;
  }
}

}  // namespace engine
