#pragma once
// The quiz's two history lists, panels over the quiz screen: all winners
// (term, winning number, winner) and the player's own wins (term, winning
// number, prize). Each asks for its list when shown and redraws from the
// data held, reusing its rows. Laid out by their templates
// (Prefabs/QuizHistory, Prefabs/QuizMyHistory); each row is made from
// Prefabs/QuizHistoryRow.

#include <string>
#include <vector>

#include "core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// One row: three columns of text.
class QuizHistoryItem : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/QuizHistoryRow";

  // Binds the children of the row's template.
  void Awake() override;
  // third: the winner's name, or the prize.
  void Show(int term, int number, const std::string& third);
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  engine::Text* term = nullptr;
  engine::Text* number = nullptr;
  engine::Text* third = nullptr;

 private:
  std::vector<std::string> m_missing;
};

// The rows of one list, made from the row template as the list grows.
class QuizHistoryRows {
 public:
  // The row at index, shown; null (logged) when the row template does not load.
  QuizHistoryItem* Row(engine::GameObject& content, std::size_t index);
  // Removes the row the list's template shows for the picture.
  static void DropSample(engine::GameObject* content);
  void HideAll();
  [[nodiscard]] std::size_t Count() const { return m_rows.size(); }

 private:
  std::vector<QuizHistoryItem*> m_rows;
};

class QuizHistoryManager : public engine::Behaviour {
 public:
  [[nodiscard]] static QuizHistoryManager* Instance() { return s_instance; }

  // Binds the children of its template.
  void Awake() override;
  void UpdateList();
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  [[nodiscard]] bool IsUpdating() const { return m_updating; }
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  engine::Text *labTitle = nullptr, *labTotal = nullptr, *labWinners = nullptr, *labEmpty = nullptr;
  engine::Text *labColNumber = nullptr, *labColUser = nullptr;
  engine::GameObject* content = nullptr;
  QuizHistoryRows rows;

 private:
  inline static QuizHistoryManager* s_instance = nullptr;
  bool m_updating = false;
  engine::ScopedConnection m_refresh;
  std::vector<std::string> m_missing;
};

class QuizMyHistoryManager : public engine::Behaviour {
 public:
  [[nodiscard]] static QuizMyHistoryManager* Instance() { return s_instance; }

  // Binds the children of its template.
  void Awake() override;
  void UpdateList();
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  engine::Text *labTitle = nullptr, *labTotal = nullptr, *labWinners = nullptr, *labEmpty = nullptr;
  engine::Text *labColNumber = nullptr, *labColBonus = nullptr;
  engine::GameObject* content = nullptr;
  engine::GameObject* emptyPanel = nullptr;
  QuizHistoryRows rows;

 private:
  inline static QuizMyHistoryManager* s_instance = nullptr;
  engine::ScopedConnection m_refresh;
  std::vector<std::string> m_missing;
};
