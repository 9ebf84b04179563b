/*
 * Shows how many one-yuan vouchers the player holds and offers the step that fits. With vouchers
 * it offers withdrawal and the records; without them it offers the video that advances the task,
 * or says that the task is closed. ViewRefresh works this out from RedPacketData, and runs on
 * opening and again on each TaskRefresh event until the view is destroyed.
 */
#include "activities/redpacket/UIOneYuanRedpack.h"

#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/IAttribution.h"
#include "net/RedPacketData.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"
#include "ui/kit/PaidRequest.h"
#include "ui/kit/RedPacketLook.h"

using wsnet::RedPacketData;

void UIOneYuanRedpack::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  labCount = bind.Text("Panel/labCount");
  labTask = bind.Text("Panel/labTask");
  btnInvite = bind.Object("Panel/btnInvite");
  btnWithdraw = bind.Object("Panel/btnWithdraw");
  btnRecord = bind.Object("Panel/btnRecord");
  btnClose = bind.Object("Panel/Close");
  bind.Click("Panel/btnInvite", [this] { InviteClick(); });
  bind.Click("Panel/btnWithdraw", [this] { WithdrawClick(); });
  bind.Click("Panel/btnRecord", [this] { RecordClick(); });
  bind.Click("Panel/Close", [this] { CloseClick(); });
}

void UIOneYuanRedpack::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  redlook::SetButtonText(btnInvite, LocalizeUtil::GetText("sign_label_1"));
  redlook::SetButtonText(btnWithdraw, LocalizeUtil::GetText("Text_exchange_tip"));
  redlook::SetButtonText(btnRecord, LocalizeUtil::GetText("description_4"));
  ViewRefresh();
  // The Connected check keeps a second InitView on the same object from replacing a live
  // subscription. The first refresh above does not wait for the event.
  if (auto* client = RedPacketData::Instance(); client && !m_taskRefresh.Connected())
    m_taskRefresh = client->TaskRefresh.Connect([this] { ViewRefresh(); });
}

// Voucher count decides first, the task second. With 2 vouchers the count reads "2", withdraw and
// record are shown and invite is hidden. With 0 the buttons swap and the task is looked up for the
// text.
void UIOneYuanRedpack::ViewRefresh() {
  RedPacketData* client = RedPacketData::Instance();
  const auto* vouchers = client ? client->GetRedPacketData(kVoucherType) : nullptr;
  // No client and no voucher entry both count as zero vouchers.
  const int n = vouchers ? vouchers->Count : 0;
  if (labCount) labCount->SetText(std::to_string(n));
  if (btnWithdraw) btnWithdraw->SetActive(n > 0);
  if (btnRecord) btnRecord->SetActive(n > 0);
  if (btnInvite) btnInvite->SetActive(n == 0);
  if (labTask == nullptr) return;
  if (n > 0) {
    labTask->SetText(LocalizeUtil::GetText("one_yuan_tickets", static_cast<long long>(n)));
    return;
  }
  const auto* task = client ? client->GetTaskData(kTaskId) : nullptr;
  // An unknown task is treated like a finished one: there is nothing to earn, so the invite button
  // switched on above is hidden again.
  if (task == nullptr || task->status == RedPacketData::COMPLETED) {
    labTask->SetText(LocalizeUtil::GetText("one_yuan_closed"));
    if (btnInvite) btnInvite->SetActive(false);
    return;
  }
  // The required count goes in first and the finished count second, so a task at 1 of 3 passes "3"
  // and then "1". The text's placeholders have to follow that order.
  labTask->SetText(LocalizeUtil::GetText(
      "one_yuan_task", std::vector<std::string>{std::to_string(task->target.targetCount),
                                                std::to_string(task->target.targetFinishCount)}));
}

void UIOneYuanRedpack::InviteClick() {
  RewardVideo::Show(m_alive, "yiyuan", "Yiyuan", [this](bool completed) {
    // An unfinished video pays nothing and leaves the window open, so the player can try again.
    if (!completed) return;
    if (RedPacketData* client = RedPacketData::Instance())
      client->Attribution().TrackEvent("reward_yiyuan_complete", "1");
    CloseView();
    // Uses static calls and constants only, so it does not need the view that was just closed.
    PaidRequest::SendPlayerEvent(RedPacketData::FINISH_COUNT, RedPacketData::ONE_REDPACKET, 0, 1);
  });
}

void UIOneYuanRedpack::WithdrawClick() {
  // When the exchange condition is not met, nothing is sent and the window stays open.
  if (!RedPacketData::CheckExchangeCondition()) return;
  if (RedPacketData* client = RedPacketData::Instance()) client->SendPlayerExchangeRequest(kVoucherType);
  CloseView();
}

void UIOneYuanRedpack::RecordClick() {
  // Opens the records without closing this window.
  if (ViewContoller* controller = ViewContoller::instance())
    controller->CreateView(ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD);
}

void UIOneYuanRedpack::CloseClick() {
  CloseView();
}

void UIOneYuanRedpack::OnDestroy() {
  // The handler captures this view, so it must be disconnected before the view goes away.
  m_taskRefresh.Disconnect();
}
