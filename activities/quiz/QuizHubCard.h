#pragma once
// The quiz's card in the points hub and its screen over the hub: the card
// names the chances left today and all players' guesses, is shown only
// while a term is open, and its button opens the quiz screen. The card is
// laid out by its template (Prefabs/QuizHubCard).

#include <functional>

namespace engine {
class GameObject;
}

class QuizHubCard {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/QuizHubCard";

  static engine::GameObject& Build(engine::GameObject& list);
  static void Update(engine::GameObject& card);
  // The quiz screen over the hub, hidden; `closed` runs when it is hidden.
  static void BuildPanel(engine::GameObject& hub, std::function<void()> closed);
  static void Open();
};
