#pragma once
// Keeps the full word list inside its area (the parent's rectangle): when the laid-out words need
// more room than the area has (many long words on a large board), the list
// is scaled down evenly about its centre; otherwise it keeps scale 1.
// With large text the entries are taller, so the number of rows is chosen
// as well: the one (from one to two more than the layout's own) that lets
// the list be drawn largest.
// Goes on the object that carries the WordListLayoutGroup.

#include "engine/scene/Behaviour.h"

namespace game {

class WordListFitter : public engine::Behaviour {
 public:
  // The scale that fits `needed` into `available` (at most 1).
  [[nodiscard]] static float FitScale(float availableWidth, float availableHeight, float neededWidth,
                                      float neededHeight);
  void LateUpdate() override;

 private:
  int m_layoutRows = 0;  // the layout's own row count, kept while large text picks others
};

}  // namespace game
