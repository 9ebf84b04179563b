/*
 * Binds component classes to the type names used in view templates, then calls
 * RegisterGameComponents for the parts that are not registered here by name. The string passed to
 * the registry is the key, not the C++ class name, so a class can be renamed as long as its string
 * stays as the templates spell it.
 */
#include "game/screens/ScreenComponents.h"

#include "engine/templates/TemplateRegistry.h"
#include "game/GameComponents.h"
#include "game/WordSearchController.h"
#include "game/grid/CharacterGrid.h"
#include "game/screens/BackNavigator.h"
#include "game/screens/CategoryListItem.h"
#include "game/screens/CoinShopPanel.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/LocalText.h"
#include "game/screens/TextPanel.h"
#include "game/screens/GameScreenLayout.h"
#include "game/screens/HomeLayout.h"
#include "game/screens/SafeAreaInset.h"
#include "game/screens/ScreenFit.h"
#include "game/screens/SoundToggle.h"
#include "game/screens/TopBar.h"
#include "game/screens/UIGameScreen.h"
#include "game/screens/UIHome.h"
#include "game/screens/UIScreenController.h"
#include "game/screens/UIScreenMain.h"
#include "game/screens/WordListFitter.h"
#include "game/wordlist/WordList.h"
#include "game/wordlist/WordListItem.h"
#include "game/wordlist/WordListLayoutGroup.h"

namespace game {

// Has to run before a template that uses one of these names is built, as the registry learns of
// the types here.
void ScreenComponents::Register() {
  using engine::TemplateRegistry;
  TemplateRegistry::Register<UIScreenController>("UIScreenController");
  TemplateRegistry::Register<UIHome>("UIHome");
  TemplateRegistry::Register<UIScreenMain>("UIScreenMain");
  TemplateRegistry::Register<CategoryListItem>("CategoryListItem");
  TemplateRegistry::Register<UIGameScreen>("UIGameScreen");
  TemplateRegistry::Register<TopBar>("TopBar");
  TemplateRegistry::Register<CoinShopPanel>("CoinShopPanel");
  TemplateRegistry::Register<WordListFitter>("WordListFitter");
  TemplateRegistry::Register<SoundToggle>("SoundToggle");
  TemplateRegistry::Register<BackNavigator>("BackNavigator");
  // ScreenFit and SafeAreaInset both write the transform's position and size. ScreenFit does so on
  // each Update, SafeAreaInset only at Awake and when the safe area changes, so on one object
  // ScreenFit's y position and size would replace the inset ones.
  TemplateRegistry::Register<ScreenFit>("ScreenFit");
  TemplateRegistry::Register<GameScreenLayout>("GameScreenLayout");
  TemplateRegistry::Register<HomeLayout>("HomeLayout");
  TemplateRegistry::Register<SafeAreaInset>("SafeAreaInset");
  TemplateRegistry::Register<TextPanel>("TextPanel");
  TemplateRegistry::Register<SettingsPanel>("SettingsPanel");
  TemplateRegistry::Register<LocalText>("LocalText");
  // The game's own parts the templates use.
  RegisterGameComponents();
}

}  // namespace game
