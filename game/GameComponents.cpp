/*
 * Ties the names used in view templates to the game's component classes. The strings are what
 * templates refer to, so a class can be renamed freely while its string stays, but a changed
 * string has to be changed in the templates as well.
 */
#include "game/GameComponents.h"

#include "engine/templates/TemplateRegistry.h"
#include "game/WordSearchController.h"
#include "game/grid/CharacterGrid.h"
#include "game/grid/CharacterGridItem.h"
#include "game/grid/HintPulse.h"
#include "game/wordlist/WordList.h"
#include "game/wordlist/WordListItem.h"
#include "game/wordlist/WordListLayoutGroup.h"

namespace game {

void RegisterGameComponents() {
  using engine::TemplateRegistry;
  TemplateRegistry::Register<WordSearchController>("WordSearchController");
  TemplateRegistry::Register<CharacterGrid>("CharacterGrid");
  TemplateRegistry::Register<CharacterGridItem>("CharacterGridItem");
  TemplateRegistry::Register<HintPulse>("HintPulse");
  TemplateRegistry::Register<WordList>("WordList");
  TemplateRegistry::Register<WordListItem>("WordListItem");
  TemplateRegistry::Register<WordListLayoutGroup>("WordListLayoutGroup");
}

}  // namespace game
