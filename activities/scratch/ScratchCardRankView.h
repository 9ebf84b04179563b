#pragma once
// The firecracker rankings (view 47): today's and yesterday's, the
// player's own line and the countdown to the next day. Laid out by its
// template (Prefabs/ScratchCardRankView); the rows are Prefabs/ScratchRankCell.

#include <vector>

#include "core/Event.h"
#include "ui/UIBaseView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class ScratchRankCell;

class ScratchCardRankView : public UIBaseView {
 public:
  static constexpr int kRows = 10;
  static constexpr float kRowStep = 84;  // a row of its template (78) and the gap below it

  // The components of the view's and its rows' templates, and the view's id.
  static void Register();

  void Awake() override;
  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override;
  void CloseView() override;
  void Update() override;
  void ShowType(int type);

  std::vector<ScratchRankCell*> rows;
  engine::GameObject* tabToday = nullptr;
  engine::GameObject* tabYesterday = nullptr;
  engine::Text* labEmpty = nullptr;
  engine::Text* labOwn = nullptr;
  engine::Text* labCountdown = nullptr;
  int type = 3;

 private:
  void Tick();
  void MakeRows(engine::GameObject* list);
  int m_remain = 0;
  float m_second = 0;
  engine::ScopedConnection m_refresh;
};
