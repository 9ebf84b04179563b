#pragma once
// The treasure lottery's card in the points hub and its screen over the
// hub: the card names how many of the term's numbers are taken, is shown
// only while a term is open, and its button opens the raid screen. The card
// is laid out by its template (Prefabs/RaidersHubCard).

#include <functional>

namespace engine {
class GameObject;
}

class RaidersHubCard {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/RaidersHubCard";

  static engine::GameObject& Build(engine::GameObject& list);
  static void Update(engine::GameObject& card);
  // The raid screen over the hub, hidden; `closed` runs when it is hidden.
  static void BuildPanel(engine::GameObject& hub, std::function<void()> closed);
  static void Open();
};
