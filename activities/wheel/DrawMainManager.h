#pragma once
// The points hub's summary panel: the player's points and one card per
// lucky-draw activity. The app's wiring registers each activity's card as a
// set of callbacks, so the hub never knows the activities themselves:
//
//   DrawMainManager::RegisterCard({"quiz", &QuizHubCard::Build, &QuizHubCard::Update,
//                                  [] { QuizData::SendGetQuizRequest(); }, &QuizHubCard::BuildPanel,
//                                  [](auto redraw) { return QuizData::QuizRefresh.Connect(redraw); }});
//
// While the panel is shown it redraws every card and sends every card's
// data request at once and every 600 s; a card's data event redraws the
// cards while the panel lives. The panel is laid out by its template
// (Prefabs/DrawMainManager), the wheel's card by Prefabs/WheelHubCard.

#include <functional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

struct HubCard {
  std::string name;
  std::function<engine::GameObject&(engine::GameObject& list)> build;  // the card under the hub's list
  std::function<void(engine::GameObject& card)> update;                // redraw; hide when not on offer
  std::function<void()> request;                                       // its data request; may be empty
  // The activity's own screen over the hub, built hidden; `closed` redraws
  // the hub when that screen goes. May be empty.
  std::function<void(engine::GameObject& hub, std::function<void()> closed)> panel;
  // Connects `redraw` to the activity's data event. May be empty.
  std::function<engine::ScopedConnection(std::function<void()> redraw)> watch;
};

class DrawMainManager : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/DrawMainManager";
  static constexpr const char* kListPath = "Card/Cards";  // the cards' parent
  static constexpr float kRefreshSeconds = 600.0f;
  static constexpr int PrizeID = 70000;  // the wheel prize the card names as the super reward

  [[nodiscard]] static DrawMainManager* Instance() { return s_instance; }
  static void RegisterCard(HubCard card);
  static void RemoveCard(const std::string& name);
  static void ClearCards();
  // The panel from its template with the cards registered so far, hidden;
  // null (logged) when the template does not load.
  static DrawMainManager* Create(engine::GameObject& parent);

  void UpdateView();
  void UpdateLuckyDraw();
  void UpdateScore();
  [[nodiscard]] bool IsUpdate() const { return _bIsUpdate; }
  [[nodiscard]] engine::GameObject* Card(const std::string& name) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  engine::Text* labScore = nullptr;
  std::vector<std::pair<std::string, engine::GameObject*>> cards;

 private:
  void BuildCards();
  void Refresh();
  static inline DrawMainManager* s_instance = nullptr;
  bool _bIsUpdate = false;
  bool m_built = false;
  int m_refreshGeneration = 0;
  std::vector<engine::ScopedConnection> m_watches;
  std::vector<std::string> m_missing;
};

// The wheel's card of the hub (registered by PointsHub::Build and the wiring).
class WheelHubCard {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/WheelHubCard";
  // The card from its template under the hub's list.
  static engine::GameObject& Build(engine::GameObject& list);
  static void Update(engine::GameObject& card);
  [[nodiscard]] static HubCard Card();
};

// The wheel card's component: binds the card's texts and buttons.
class WheelHubCardView : public engine::Behaviour {
 public:
  void Awake() override;
  // Binds on first use as well: the hub may redraw a card before it joins the scene.
  void Bind();
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  engine::Text* labToday = nullptr;
  engine::Text* labSuper = nullptr;
  engine::Text* labAll = nullptr;

 private:
  bool m_bound = false;
  std::vector<std::string> m_missing;
};
