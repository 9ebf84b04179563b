#pragma once
// The quiz's two history lists, panels over the quiz screen: all winners
// (term, winning number, winner) and the player's own wins (term, winning
// number, prize). Each asks for its list when shown and redraws from the
// data held, reusing its rows.

#include <vector>

#include "core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// One row: three columns of text.
struct QuizHistoryItem {
  engine::GameObject* root = nullptr;
  engine::Text* term = nullptr;
  engine::Text* number = nullptr;
  engine::Text* third = nullptr;  // the winner's name, or the prize
};

class QuizHistoryManager : public engine::Behaviour {
 public:
  static QuizHistoryManager& Build(engine::GameObject& parent);
  [[nodiscard]] static QuizHistoryManager* Instance() { return s_instance; }

  void UpdateList();
  void OnEnable() override;
  void OnDisable() override;
  [[nodiscard]] bool IsUpdating() const { return m_updating; }

  engine::Text *labTitle = nullptr, *labTotal = nullptr, *labWinners = nullptr, *labEmpty = nullptr;
  engine::Text *labColNumber = nullptr, *labColUser = nullptr;
  engine::GameObject* content = nullptr;
  std::vector<QuizHistoryItem> rows;

 private:
  inline static QuizHistoryManager* s_instance = nullptr;
  bool m_updating = false;
  engine::ScopedConnection m_refresh;
};

class QuizMyHistoryManager : public engine::Behaviour {
 public:
  static QuizMyHistoryManager& Build(engine::GameObject& parent);
  [[nodiscard]] static QuizMyHistoryManager* Instance() { return s_instance; }

  void UpdateList();
  void OnEnable() override;
  void OnDisable() override;

  engine::Text *labTitle = nullptr, *labTotal = nullptr, *labWinners = nullptr, *labEmpty = nullptr;
  engine::Text *labColNumber = nullptr, *labColBonus = nullptr;
  engine::GameObject* content = nullptr;
  engine::GameObject* emptyPanel = nullptr;
  std::vector<QuizHistoryItem> rows;

 private:
  inline static QuizMyHistoryManager* s_instance = nullptr;
  engine::ScopedConnection m_refresh;
};
