#pragma once
// The lottery's history panel: the player's previous term ("Mine") and the
// recent terms of all players ("Recently"), each row with a "Details"
// button that opens the details window.

#include <vector>

#include "activities/raiders/RaidersModule.h"
#include "core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class RaidersDetailManager;

struct RaidersHistoryItem {
  engine::GameObject* root = nullptr;
  engine::Text *labId = nullptr, *labTime = nullptr, *labNumber = nullptr, *labButton = nullptr;
  RaidersSettlepreModule record;
  void UpdateItem(const RaidersSettlepreModule& r);
};

class RaidersHistoryManager : public engine::Behaviour {
 public:
  static RaidersHistoryManager& Build(engine::GameObject& parent, RaidersDetailManager& details);
  [[nodiscard]] static RaidersHistoryManager* Instance() { return s_instance; }

  void MyEvents();
  void RecentEvents();
  void UpdateMyList();
  void UpdateRecentList();
  void OnEnable() override;
  void OnDisable() override;
  [[nodiscard]] bool OwnTabSelected() const { return m_own; }

  engine::Text *labTitle = nullptr, *labMine = nullptr, *labRecently = nullptr;
  engine::GameObject *markMine = nullptr, *markRecently = nullptr, *content = nullptr;
  std::vector<RaidersHistoryItem> rows;
  RaidersDetailManager* details = nullptr;

 private:
  void ShowList(const std::vector<RaidersSettlepreModule>& list);

  inline static RaidersHistoryManager* s_instance = nullptr;
  bool m_own = true;
  std::vector<engine::ScopedConnection> m_connections;
};
