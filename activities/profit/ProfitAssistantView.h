/*
 * Holds the state of the wheel view: the template objects bound in Awake, the wheel now open and
 * the turn in progress. The turn knows cells only by index, and tableList links each index to the
 * prize shown there.
 */
#pragma once
// View 33: the four bonus wheels (Prefabs/ProfitAssistant). The spin is
// drawn by the server; the highlight turns until it reaches the server's cell.

#include <array>

#include "activities/profit/ProfitWheelSpin.h"
#include "core/Event.h"
#include "ui/UIBaseView.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class ProfitAssistantView : public UIBaseView {
 public:
  static constexpr int kCells = 8;
  static constexpr int kWheels = 4;
  // One wheel cell.
  struct TableItem {
    engine::GameObject* cell = nullptr;
    engine::Text* numText = nullptr;
    engine::Text* word = nullptr;
    engine::GameObject* selected = nullptr;
    // Compared with the server's prize to find the cell to stop at; 0 while the cell shows no
    // prize.
    int prizeId = 0;
  };

  void Awake() override;
  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override;
  void OnDestroy() override;
  void Update() override;
  void OnValueChanged(int wheel);
  void StartPlay();

  std::array<TableItem, kCells> tableList{};
  std::array<engine::Button*, kWheels> toggles{};
  engine::Button* spin = nullptr;
  engine::Button* closeButton = nullptr;
  engine::Text* dailyText = nullptr;
  engine::Text* holdText = nullptr;
  engine::Text* inviteText = nullptr;
  engine::Text* moneyText = nullptr;
  engine::Text* wheelTitle = nullptr;
  engine::Text* inviteTip = nullptr;
  engine::Text* gainsTip = nullptr;
  // Counts from 1, as the keys of the prize lists do, so its toggle is toggles[curOpen - 1].
  int curOpen = 1;
  // Its CurSelectedIndex is an index into tableList.
  ProfitWheelSpin turn;

 private:
  void FillCells(int wheel);
  void UpdateSpinButton();
  void SetControls(bool on);
  void Highlight();
  void Finish();
  engine::ScopedConnection m_refresh;
};
