#pragma once
// The lottery's history panel: the player's previous term ("Mine") and the
// recent terms of all players ("Recently"), each row with a "Details"
// button that opens the details window. Laid out by its template
// (Prefabs/RaidersHistory); each row is made from Prefabs/RaidersHistoryRow.

#include <string>
#include <vector>

#include "activities/raiders/RaidersModule.h"
#include "core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class RaidersDetailManager;

class RaidersHistoryItem : public engine::Behaviour {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/RaidersHistoryRow";

  // Binds the children of the row's template.
  void Awake() override;
  void UpdateItem(const RaidersSettlepreModule& r);
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  engine::Text *labId = nullptr, *labTime = nullptr, *labNumber = nullptr, *labButton = nullptr;
  engine::Button* button = nullptr;  // "Details"
  RaidersSettlepreModule record;

 private:
  std::vector<std::string> m_missing;
};

class RaidersHistoryManager : public engine::Behaviour {
 public:
  [[nodiscard]] static RaidersHistoryManager* Instance() { return s_instance; }

  // Binds the children of its template.
  void Awake() override;
  void OnDestroy() override;
  [[nodiscard]] const std::vector<std::string>& MissingChildren() const { return m_missing; }

  void MyEvents();
  void RecentEvents();
  void UpdateMyList();
  void UpdateRecentList();
  void OnEnable() override;
  void OnDisable() override;
  [[nodiscard]] bool OwnTabSelected() const { return m_own; }

  engine::Text *labTitle = nullptr, *labMine = nullptr, *labRecently = nullptr;
  engine::GameObject *markMine = nullptr, *markRecently = nullptr, *content = nullptr;
  std::vector<RaidersHistoryItem*> rows;
  RaidersDetailManager* details = nullptr;  // set by the raid screen

 private:
  void ShowTab();
  void ShowList(const std::vector<RaidersSettlepreModule>& list);

  inline static RaidersHistoryManager* s_instance = nullptr;
  bool m_own = true;
  std::vector<engine::ScopedConnection> m_connections;
  std::vector<std::string> m_missing;
};
