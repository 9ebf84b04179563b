#include "activities/redpacket/UIOneYuanRedpack.h"

#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/IAttribution.h"
#include "net/RedPacketData.h"
#include "ui/UiKit.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"

using wsnet::RedPacketData;

engine::GameObject& UIOneYuanRedpack::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "OneYuanRedpack");
  uikit::Dim(root);
  engine::GameObject& card = redlook::RedCard(root, "Panel", {620, 820});
  auto& view = root.AddComponent<UIOneYuanRedpack>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 42, {540, 60}, {0, 330}, redlook::kGold, true);
  redlook::Emblem(card, "Emblem", 150, {0, 170});
  view.labCount = &uikit::Label(card, "labCount", "0", 60, {300, 80}, {0, 20}, redlook::kGold, true);
  view.labTask = &uikit::Label(card, "labTask", "", 26, {540, 130}, {0, -90}, redlook::kCream);
  view.labTask->SetWrap(true);
  engine::Button& invite = redlook::GoldButton(card, "btnInvite", "", {380, 100}, {0, -260});
  view.btnInvite = &invite.GetGameObject();
  engine::Button& withdraw = redlook::GoldButton(card, "btnWithdraw", "", {250, 100}, {-140, -260});
  view.btnWithdraw = &withdraw.GetGameObject();
  engine::Button& record = redlook::GoldButton(card, "btnRecord", "", {250, 100}, {140, -260});
  view.btnRecord = &record.GetGameObject();
  engine::Button& close = uikit::CloseButton(card);
  view.btnClose = &close.GetGameObject();
  view.Bind();
  return root;
}

void UIOneYuanRedpack::Bind() {
  if (m_bound) return;
  m_bound = true;
  if (auto* b = btnInvite ? btnInvite->GetComponent<engine::Button>() : nullptr)
    b->onClick.ConnectForever([this] { InviteClick(); });
  if (auto* b = btnWithdraw ? btnWithdraw->GetComponent<engine::Button>() : nullptr)
    b->onClick.ConnectForever([this] { WithdrawClick(); });
  if (auto* b = btnRecord ? btnRecord->GetComponent<engine::Button>() : nullptr)
    b->onClick.ConnectForever([this] { RecordClick(); });
  if (auto* b = btnClose ? btnClose->GetComponent<engine::Button>() : nullptr)
    b->onClick.ConnectForever([this] { CloseClick(); });
}

void UIOneYuanRedpack::Awake() {
  if (m_fromTemplate) Bind();
}

void UIOneYuanRedpack::ReadFields(const engine::TemplateFields& f) {
  UIBaseView::ReadFields(f);
  m_fromTemplate = true;
  labCount = f.ComponentRef<engine::Text>("labCount");
  labTask = f.ComponentRef<engine::Text>("labTask");
  btnInvite = f.Object("btnInvite");
  btnWithdraw = f.Object("btnWithdraw");
  btnRecord = f.Object("btnRecord");
  btnClose = f.Object("btnClose");
}

std::vector<std::pair<std::string, const engine::GameObject*>> UIOneYuanRedpack::TemplateRefs() const {
  auto obj = [](const engine::Text* t) -> const engine::GameObject* {
    return t ? &t->GetGameObject() : nullptr;
  };
  return {{"labTitle", obj(labTitle)}, {"labCount", obj(labCount)},  {"labTask", obj(labTask)},
          {"btnInvite", btnInvite},    {"btnWithdraw", btnWithdraw}, {"btnRecord", btnRecord},
          {"btnClose", btnClose}};
}

void UIOneYuanRedpack::RegisterBuilder() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::OneYuanRedpack,
                                 [](engine::GameObject& parent) { return &Build(parent); });
}

void UIOneYuanRedpack::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  redlook::SetButtonText(btnInvite, LocalizeUtil::GetText("sign_label_1"));
  redlook::SetButtonText(btnWithdraw, LocalizeUtil::GetText("Text_exchange_tip"));
  redlook::SetButtonText(btnRecord, LocalizeUtil::GetText("description_4"));
  ViewRefresh();
  if (auto* client = RedPacketData::Instance(); client && !m_taskRefresh.Connected())
    m_taskRefresh = client->TaskRefresh.Connect([this] { ViewRefresh(); });
}

void UIOneYuanRedpack::ViewRefresh() {
  RedPacketData* client = RedPacketData::Instance();
  const auto* vouchers = client ? client->GetRedPacketData(kVoucherType) : nullptr;
  const int n = vouchers ? vouchers->Count : 0;
  if (labCount) labCount->SetText(std::to_string(n));
  if (btnWithdraw) btnWithdraw->SetActive(n > 0);
  if (btnRecord) btnRecord->SetActive(n > 0);
  if (btnInvite) btnInvite->SetActive(n == 0);
  if (labTask == nullptr) return;
  if (n > 0) {
    labTask->SetText("当前拥有" + std::to_string(n) + "个随机红包兑换券。");
    return;
  }
  const auto* task = client ? client->GetTaskData(kTaskId) : nullptr;
  if (task == nullptr || task->status == RedPacketData::COMPLETED) {
    labTask->SetText("活动暂未开启");
    if (btnInvite) btnInvite->SetActive(false);
    return;
  }
  labTask->SetText(
      "拆解红包满" + std::to_string(task->target.targetCount) + "次即可随机获得1~10w红包积分，可立马提现。(" +
      std::to_string(task->target.targetFinishCount) + "/" + std::to_string(task->target.targetCount) + ")");
}

void UIOneYuanRedpack::InviteClick() {
  RewardVideo::Show(m_alive, "yiyuan", "Yiyuan", [this](bool completed) {
    if (!completed) return;
    if (RedPacketData* client = RedPacketData::Instance())
      client->Attribution().TrackEvent("reward_yiyuan_complete", "1");
    CloseView();
    RedPacketData::SendPlayerEvent(RedPacketData::FINISH_COUNT, RedPacketData::ONE_REDPACKET, 0, 1);
  });
}

void UIOneYuanRedpack::WithdrawClick() {
  if (!RedPacketData::CheckExchangeCondition()) return;
  if (RedPacketData* client = RedPacketData::Instance()) client->SendPlayerExchangeRequest(kVoucherType);
  CloseView();
}

void UIOneYuanRedpack::RecordClick() {
  if (ViewContoller* controller = ViewContoller::instance())
    controller->CreateView(ENUM_VIEWS::WITH_ChangeDRAWAL_RECORD);
}

void UIOneYuanRedpack::CloseClick() {
  CloseView();
}

void UIOneYuanRedpack::OnDestroy() {
  m_taskRefresh.Disconnect();
}
