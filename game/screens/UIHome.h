#pragma once
// The home screen: choose the difficulty with the arrow buttons and start.
// Registers itself as the static instance when created.
// Template fields (object paths): "Left", "Right" (buttons), "Difficulty"
// (a Text), "startButton".

#include "engine/core/Event.h"
#include "game/screens/UIScreen.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class UIHome : public UIScreen {
 public:
  static UIHome* instance;

  engine::GameObject* Left = nullptr;
  engine::GameObject* Right = nullptr;
  engine::Text* Difficulty = nullptr;
  engine::GameObject* startButton = nullptr;
  int _difficultyLastIndex = 0;
  int _curDifficultyIndex = 0;

  UIHome();
  ~UIHome() override;

  void UpdateDifficultyState();
  void ClickLeft();
  void ClickRight();
  void StartGame();

  void Initialize() override;
  void OnShowing(const std::string& data) override;
  void ReadFields(const engine::TemplateFields& fields) override;

 private:
  engine::ScopedConnection m_left, m_right, m_start;
};

}  // namespace game
