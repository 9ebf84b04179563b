#include "game/screens/ScreenComponents.h"

#include <type_traits>

#include "engine/templates/TemplateRegistry.h"
#include "game/WordSearchController.h"
#include "game/grid/CharacterGrid.h"
#include "game/screens/CategoryListItem.h"
#include "game/screens/CoinShopPanel.h"
#include "game/screens/TopBar.h"
#include "game/screens/UIGameScreen.h"
#include "game/screens/UIHome.h"
#include "game/screens/UIScreenController.h"
#include "game/screens/UIScreenMain.h"
#include "game/wordlist/WordList.h"
#include "game/wordlist/WordListItem.h"
#include "game/wordlist/WordListLayoutGroup.h"

namespace game {

void ScreenComponents::Register() {
  using engine::TemplateRegistry;
  TemplateRegistry::Register<UIScreenController>("UIScreenController");
  TemplateRegistry::Register<UIHome>("UIHome");
  TemplateRegistry::Register<UIScreenMain>("UIScreenMain");
  TemplateRegistry::Register<CategoryListItem>("CategoryListItem");
  TemplateRegistry::Register<UIGameScreen>("UIGameScreen");
  TemplateRegistry::Register<TopBar>("TopBar");
  TemplateRegistry::Register<CoinShopPanel>("CoinShopPanel");
  // The game's own parts the templates use, unless the game registered them.
  auto registerOnce = [](auto tag, const char* name) {
    using T = typename decltype(tag)::type;
    if (!TemplateRegistry::IsRegistered(name)) TemplateRegistry::Register<T>(name);
  };
  registerOnce(std::type_identity<WordSearchController>{}, "WordSearchController");
  registerOnce(std::type_identity<CharacterGrid>{}, "CharacterGrid");
  registerOnce(std::type_identity<WordList>{}, "WordList");
  registerOnce(std::type_identity<WordListItem>{}, "WordListItem");
  registerOnce(std::type_identity<WordListLayoutGroup>{}, "WordListLayoutGroup");
}

}  // namespace game
