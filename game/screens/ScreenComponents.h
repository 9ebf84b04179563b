#pragma once
// Registers the screens' component types with the view templates.

namespace game {

class ScreenComponents {
 public:
  // UIScreenController, UIHome, UIScreenMain, CategoryListItem,
  // UIGameScreen, TopBar, CoinShopPanel, WordListFitter, SoundToggle and
  // the game's own components. Idempotent.
  static void Register();
};

}  // namespace game
