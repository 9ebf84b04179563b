#pragma once
// The task list (view 5): the player's points and one row per task, with
// the watched-video tasks merged into one row. The rows sit in a scroll
// view, so every task is reachable however long the list. Redrawn whenever
// the task list changes while it is open.

#include <vector>

#include "engine/core/Event.h"
#include "ui/UIBaseView.h"
#include "ui/kit/TemplateWriter.h"

namespace engine {
class GameObject;
class ScrollRect;
class Text;
}  // namespace engine
class UITaskCell;

class UITaskView : public UIBaseView, public ITemplateComponent {
 public:
  static constexpr float kRowStep = 128.0f;

  static engine::GameObject& Build(engine::GameObject& parent);
  static void RegisterBuilder();

  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override;
  void UpdateApView();
  void OnDestroy() override;
  [[nodiscard]] std::string TemplateType() const override { return "UITaskView"; }
  [[nodiscard]] std::vector<std::pair<std::string, const engine::GameObject*>> TemplateRefs() const override;
  void Awake() override;
  void ReadFields(const engine::TemplateFields& fields) override;
  // Connects the buttons (once).
  void Bind();

  engine::Text* labPoints = nullptr;
  engine::Text* labMoney = nullptr;
  engine::GameObject* list = nullptr;     // the scroll view's viewport
  engine::GameObject* content = nullptr;  // the scrolled rows
  engine::ScrollRect* scroll = nullptr;
  engine::GameObject* templateRow = nullptr;
  engine::GameObject* btnClose = nullptr;
  [[nodiscard]] const std::vector<UITaskCell*>& Cells() const { return m_cells; }

 private:
  bool m_fromTemplate = false;
  bool m_bound = false;
  void BuildRows();

  std::vector<UITaskCell*> m_cells;
  engine::ScopedConnection m_taskRefresh;
};
