#pragma once
// The first-start guide: on the player's very first board a finger mark
// traces one word's drag across the grid a few times. It shows once ever
// (stored with the other settings) and a press ends it.

#include "engine/scene/Behaviour.h"

namespace game {

class CharacterGrid;
struct WordPlacement;

class DragGuide : public engine::Behaviour {
 public:
  static constexpr const char* kShownKey = "drag_guide_shown";
  static constexpr float kTraceSeconds = 1.2f;
  static constexpr int kTraces = 3;

  // Starts the guide over `grid` along `word` unless it was shown before;
  // null when it is not shown.
  static DragGuide* ShowOnce(CharacterGrid& grid, const WordPlacement& word);

  void End();
  void Update() override;

 private:
  float m_elapsed = 0.0f;
  bool m_wasDown = false;
  bool m_done = false;
};

}  // namespace game
