#pragma once
// The task list (view 5): the player's points and one row per task, with
// the watched-video tasks merged into one row. The rows sit in a scroll
// view, so every task is reachable however long the list. Redrawn whenever
// the task list changes while it is open.

#include <vector>

#include "core/Event.h"
#include "ui/UIBaseView.h"

namespace engine {
class GameObject;
class ScrollRect;
class Text;
}  // namespace engine
class UITaskCell;

class UITaskView : public UIBaseView {
 public:
  static constexpr float kRowStep = 128.0f;

  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override;
  void UpdateApView();
  void OnDestroy() override;
  // Binds the children of the view's template.
  void Awake() override;

  engine::Text* labPoints = nullptr;
  engine::Text* labMoney = nullptr;
  engine::GameObject* list = nullptr;     // the scroll view's viewport
  engine::GameObject* content = nullptr;  // the scrolled rows
  engine::ScrollRect* scroll = nullptr;
  engine::GameObject* templateRow = nullptr;
  engine::GameObject* btnClose = nullptr;
  [[nodiscard]] const std::vector<UITaskCell*>& Cells() const { return m_cells; }

 private:
  void BuildRows();

  std::vector<UITaskCell*> m_cells;
  engine::ScopedConnection m_taskRefresh;
};
