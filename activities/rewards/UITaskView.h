#pragma once
// The task list (view 5): the player's points and one row per task, with
// the watched-video tasks merged into one row. Redrawn whenever the task
// list changes while it is open.

#include <vector>

#include "activities/rewards/TemplateWriter.h"
#include "net/RefreshViewHandle.h"
#include "ui/UIBaseView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class UITaskCell;

class UITaskView : public UIBaseView, public ITemplateComponent {
 public:
  static constexpr int kMaxRows = 6;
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
  engine::GameObject* list = nullptr;
  engine::GameObject* templateRow = nullptr;
  engine::GameObject* btnClose = nullptr;
  [[nodiscard]] const std::vector<UITaskCell*>& Cells() const { return m_cells; }

 private:
  bool m_fromTemplate = false;
  bool m_bound = false;
  void BuildRows();

  std::vector<UITaskCell*> m_cells;
  wsnet::RefreshViewHandle::Connection m_taskRefresh = 0;
};
