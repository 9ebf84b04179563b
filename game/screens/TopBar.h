#pragma once
// The bar above every screen: back button, coins, and on the game screen
// the category, "Found: n/m" and the timed-mode clock with its progress bar.
// One instance, Instance().
// Template fields (object paths): "backButton", "mainScreenContent",
// "gameScreenContent", "categoryIconImage", "categoryNameText",
// "wordsFoundText", "timeLeftText", "progress" (a filled Image), "bg",
// "shopButton"; "backShownX" / "backHiddenX" (default 48 / -150).

#include <string>

#include "core/Event.h"
#include "game/SingletonComponent.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class TopBar : public SingletonComponent<TopBar> {
 public:
  engine::GameObject* backButton = nullptr;
  engine::GameObject* mainScreenContent = nullptr;
  engine::GameObject* gameScreenContent = nullptr;
  engine::Image* categoryIconImage = nullptr;
  engine::Text* categoryNameText = nullptr;
  engine::Text* wordsFoundText = nullptr;
  engine::Text* timeLeftText = nullptr;
  engine::Image* progress = nullptr;
  engine::GameObject* bg = nullptr;
  engine::GameObject* shopButton = nullptr;
  float backShownX = 48.0f;
  float backHiddenX = -150.0f;

  void UpdateGameUI();
  void OnBackButtonClicked();
  void OpenShop();
  void OnSwitchingScreens(const std::string& from, const std::string& to, bool overlay);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  void Update() override;

 private:
  void UpdateClock();
  // The main or game part of the bar for the screen shown.
  void ShowContentFor(const std::string& screenId);
  engine::ScopedConnection m_switching;
  engine::ScopedConnection m_stateChanged;
  engine::ScopedConnection m_wordFound;
  engine::ScopedConnection m_backClick;
  engine::ScopedConnection m_shopClick;
};

}  // namespace game
