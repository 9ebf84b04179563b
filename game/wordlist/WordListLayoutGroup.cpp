/*
 * Measures the active children, sizes and aligns the block they form, and places them. OnLayout
 * runs WordListRowLayout twice with the same sizes: the first result gives the preferred size,
 * which decides the container's size and the aligned start, and the second gives the final
 * positions.
 */
#include "game/wordlist/WordListLayoutGroup.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "game/wordlist/WordListRowLayout.h"

namespace game {
namespace {

// Horizontal and vertical share of the free space before the block.
engine::Vector2 AlignmentFactors(engine::TextAnchor a) {
  // The value is split into column and row of a grid three wide: 5 gives 5 % 3 = 2 and 5 / 3 = 1,
  // so the factors are 1.0 and 0.5, putting all free width and half the free height before the
  // block.
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

void WordListLayoutGroup::ReadFields(const engine::TemplateFields& fields) {
  LayoutGroup::ReadFields(fields);
  spacing = fields.Int("spacing", spacing);
  rows = fields.Int("rows", rows);
}

void WordListLayoutGroup::OnLayout() {
  std::vector<engine::GameObject*> children;
  ActiveChildren(children);
  std::vector<engine::Vector2> sizes;
  sizes.reserve(children.size());
  for (engine::GameObject* c : children) sizes.push_back(c->Transform().Size());
  const float hpad = padding.left + padding.right;
  const float vpad = padding.top + padding.bottom;
  // First pass for the block size, second with the aligned start.
  const auto block = WordListRowLayout::Compute(sizes, static_cast<float>(spacing), rows, {0, 0}, hpad, vpad);
  m_preferredWidth = block.preferredWidth;
  m_preferredHeight = block.preferredHeight;
  auto& t = GetGameObject().Transform();
  engine::Vector2 size = t.Size();
  if (fitContentWidth) size.x = m_preferredWidth;
  if (fitContentHeight) size.y = m_preferredHeight;
  if (fitContentWidth || fitContentHeight) t.SetSize(size);
  const engine::Vector2 f = AlignmentFactors(childAlignment);
  // The preferred size already includes the padding, so the difference is purely free space; it is
  // zero along an axis that was just fitted to its content.
  const engine::Vector2 start{padding.left + (size.x - m_preferredWidth) * f.x,
                              padding.top + (size.y - m_preferredHeight) * f.y};
  const auto placed = WordListRowLayout::Compute(sizes, static_cast<float>(spacing), rows, start, hpad, vpad);
  for (std::size_t i = 0; i < children.size(); ++i) {
    Place(*children[i], placed.positions[i].x, placed.positions[i].y, sizes[i].x, sizes[i].y);
  }
}

}  // namespace game
