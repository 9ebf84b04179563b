#pragma once
// The one-yuan red packet (view 17): turns the one-yuan task into random
// red-packet vouchers (red-packet items of type 10) that can be exchanged.

#include "core/Event.h"
#include "ui/UIBaseView.h"
#include "ui/kit/RewardVideo.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class UIOneYuanRedpack : public UIBaseView {
 public:
  static constexpr int kVoucherType = 10;
  static constexpr int kTaskId = 52005;

  void InitView(ENUM_VIEWS id) override;
  void RefreshView() override { ViewRefresh(); }
  void ViewRefresh();
  void InviteClick();
  void WithdrawClick();
  void RecordClick();
  void CloseClick();
  void OnDestroy() override;
  // Binds the children of the view's template.
  void Awake() override;

  engine::Text* labCount = nullptr;
  engine::Text* labTask = nullptr;
  engine::GameObject* btnInvite = nullptr;
  engine::GameObject* btnWithdraw = nullptr;
  engine::GameObject* btnRecord = nullptr;
  engine::GameObject* btnClose = nullptr;

 private:
  RewardVideo::Token m_alive = RewardVideo::NewToken();
  engine::ScopedConnection m_taskRefresh;
};
