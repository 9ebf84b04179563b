/*
 * Scales the word list evenly so that its measured size fits its parent, working again every frame
 * in LateUpdate. With large text it first computes the block for several row counts, gives the
 * best count to the layout and has it laid out again, so the final scale is taken from the
 * arrangement in use. m_layoutRows holds the layout's own count for the return to normal text.
 */
#include "game/screens/WordListFitter.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/wordlist/WordList.h"
#include "game/wordlist/WordListLayoutGroup.h"
#include "game/wordlist/WordListRowLayout.h"

namespace game {

// The tighter direction decides: 800 x 300 into 400 x 200 gives min(0.5, 0.67) = 0.5. The floor of
// 0.1 keeps the list from shrinking to nothing when the area has no size; below it the list may
// overflow.
float WordListFitter::FitScale(float availableWidth, float availableHeight, float neededWidth,
                               float neededHeight) {
  float scale = 1.0f;
  if (neededWidth > availableWidth && neededWidth > 0) scale = std::min(scale, availableWidth / neededWidth);
  if (neededHeight > availableHeight && neededHeight > 0)
    scale = std::min(scale, availableHeight / neededHeight);
  return std::max(scale, 0.1f);
}

void WordListFitter::LateUpdate() {
  auto* layout = GetGameObject().GetComponent<WordListLayoutGroup>();
  if (layout == nullptr) return;
  // The word list resets its container's height, so the room is the parent's.
  const engine::GameObject* parent = GetGameObject().Parent();
  const engine::Vector2 size = parent != nullptr ? parent->Transform().Size() : GetTransform().Size();
  // The layout measures rows and height; the first layout of a board comes
  // one frame after its words, which is soon enough for the eye.
  if (m_layoutRows == 0) m_layoutRows = layout->rows;
  if (WordList::LargeText()) {
    std::vector<engine::GameObject*> children;
    for (std::size_t i = 0; i < GetGameObject().ChildCount(); ++i) {
      engine::GameObject& child = GetGameObject().GetChild(i);
      // Hidden and destroyed entries take no room, so they must not count in the trial.
      if (child.ActiveSelf() && !child.IsDestroyed()) children.push_back(&child);
    }
    std::vector<engine::Vector2> sizes;
    for (engine::GameObject* c : children) sizes.push_back(c->Transform().Size());
    const float hpad = layout->padding.left + layout->padding.right;
    const float vpad = layout->padding.top + layout->padding.bottom;
    int bestRows = m_layoutRows;
    float bestScale = 0.0f;
    for (int rows = 1; rows <= m_layoutRows + 2; ++rows) {
      const auto block =
          WordListRowLayout::Compute(sizes, static_cast<float>(layout->spacing), rows, {0, 0}, hpad, vpad);
      const float s = FitScale(size.x, size.y, block.preferredWidth, block.preferredHeight);
      // On a tie the smaller count stays, as it was tried first: if 3 and 4 rows both fit at scale
      // 1, 3 is kept. The margin stops rounding noise from deciding.
      if (s > bestScale + 1e-4f) {
        bestScale = s;
        bestRows = rows;
      }
    }
    // A new layout is made only when the count changes, and before the preferred sizes are read
    // below.
    if (layout->rows != bestRows) {
      layout->rows = bestRows;
      layout->OnLayout();
    }
  } else if (layout->rows != m_layoutRows) {
    layout->rows = m_layoutRows;
    layout->OnLayout();
  }
  const float scale = FitScale(size.x, size.y, layout->PreferredWidth(), layout->PreferredHeight());
  GetTransform().localScale = {scale, scale};
}

}  // namespace game
