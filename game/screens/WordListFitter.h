#pragma once
// Keeps the full word list inside its area (the parent's rectangle): when the laid-out words need
// more room than the area has (many long words on a large board), the list
// is scaled down evenly about its centre; otherwise it keeps scale 1.
// Goes on the object that carries the WordListLayoutGroup.

#include "engine/scene/Behaviour.h"

namespace game {

class WordListFitter : public engine::Behaviour {
 public:
  // The scale that fits `needed` into `available` (at most 1).
  [[nodiscard]] static float FitScale(float availableWidth, float availableHeight, float neededWidth,
                                      float neededHeight);
  void LateUpdate() override;
};

}  // namespace game
