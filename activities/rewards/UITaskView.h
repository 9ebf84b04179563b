#pragma once
// The task list (view 5): the player's points and one row per task, with
// the watched-video tasks merged into one row. Redrawn whenever the task
// list changes while it is open.

#include <vector>

#include "net/RefreshViewHandle.h"
#include "ui/UIBaseView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class UITaskCell;

class UITaskView : public UIBaseView {
 public:
  static constexpr int kMaxRows = 6;
  static constexpr float kRowStep = 128.0f;

  static engine::GameObject& Build(engine::GameObject& parent);
  static void RegisterBuilder();

  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override;
  void UpdateApView();
  void OnDestroy() override;

  engine::Text* labPoints = nullptr;
  engine::Text* labMoney = nullptr;
  engine::GameObject* list = nullptr;
  engine::GameObject* templateRow = nullptr;
  [[nodiscard]] const std::vector<UITaskCell*>& Cells() const { return m_cells; }

 private:
  void BuildRows();

  std::vector<UITaskCell*> m_cells;
  wsnet::RefreshViewHandle::Connection m_taskRefresh = 0;
};
