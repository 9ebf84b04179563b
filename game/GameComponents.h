#pragma once

namespace game {

// Registers the game's components for view templates: "WordSearchController",
// "CharacterGrid", "CharacterGridItem", "HintPulse", "WordList",
// "WordListItem", "WordListLayoutGroup". Idempotent.
void RegisterGameComponents();

}  // namespace game
