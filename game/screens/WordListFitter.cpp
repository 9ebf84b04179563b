#include "game/screens/WordListFitter.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/wordlist/WordListLayoutGroup.h"

namespace game {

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
  const float scale = FitScale(size.x, size.y, layout->PreferredWidth(), layout->PreferredHeight());
  GetTransform().localScale = {scale, scale};
}

}  // namespace game
