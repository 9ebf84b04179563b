#pragma once
// The one-yuan red packet (view 17): turns the one-yuan task into random
// red-packet vouchers (red-packet items of type 10) that can be exchanged.

#include "engine/core/Event.h"
#include "ui/UIBaseView.h"
#include "ui/kit/RewardVideo.h"
#include "ui/kit/TemplateWriter.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class UIOneYuanRedpack : public UIBaseView, public ITemplateComponent {
 public:
  static constexpr int kVoucherType = 10;
  static constexpr int kTaskId = 52005;

  static engine::GameObject& Build(engine::GameObject& parent);
  static void RegisterBuilder();

  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override { ViewRefresh(); }
  void ViewRefresh();
  void InviteClick();
  void WithdrawClick();
  void RecordClick();
  void CloseClick();
  void OnDestroy() override;
  [[nodiscard]] std::string TemplateType() const override { return "UIOneYuanRedpack"; }
  [[nodiscard]] std::vector<std::pair<std::string, const engine::GameObject*>> TemplateRefs() const override;
  void Awake() override;
  void ReadFields(const engine::TemplateFields& fields) override;
  // Connects the buttons (once).
  void Bind();

  engine::Text* labCount = nullptr;
  engine::Text* labTask = nullptr;
  engine::GameObject* btnInvite = nullptr;
  engine::GameObject* btnWithdraw = nullptr;
  engine::GameObject* btnRecord = nullptr;
  engine::GameObject* btnClose = nullptr;

 private:
  bool m_fromTemplate = false;
  bool m_bound = false;
  RewardVideo::Token m_alive = RewardVideo::NewToken();
  engine::ScopedConnection m_taskRefresh;
};
