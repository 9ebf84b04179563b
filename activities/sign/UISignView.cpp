#include "activities/sign/UISignView.h"

#include <cstdio>

#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "net/NCommonHelper.h"
#include "net/RedPacketData.h"
#include "ui/UiKit.h"
#include "ui/kit/RedPacketLook.h"

namespace {

bool EntryOpen() {
  const auto* client = wsnet::RedPacketData::Instance();
  return client != nullptr && client->GetRedPacketEntry();
}

}  // namespace

std::string UISignItem::TimeText(int beginHour) {
  if (beginHour <= 0) return "00:00";
  return wsnet::NCommonHelper::ConvertToTime(static_cast<std::int64_t>(beginHour) * 3600, 1);
}

std::string UISignItem::MoneyText(int points, bool atLeastOneCent) {
  double money = points / 10000.0;
  if (atLeastOneCent && money < 0.01) money = 0.01;
  char amount[32];
  std::snprintf(amount, sizeof amount, "%.2f", money);
  return LocalizeUtil::GetText("Text_exchange_rmb", std::vector<std::string>{amount});
}

void UISignItem::SetPanelActive(bool getBtn, bool timeOut, bool getPanel) {
  if (signObj) signObj->GetGameObject().SetActive(getBtn);
  if (ReSignObj) ReSignObj->GetGameObject().SetActive(timeOut);
  if (HadSignObj) HadSignObj->SetActive(getPanel);
  if (group) group->alpha = getPanel ? 0.5f : 1.0f;
}

void UISignItem::UpdateItem(const SignModule& slot) {
  module = slot;
  if (labTime) labTime->SetText(TimeText(slot.beginHour));
  const auto value = [this](int points, bool atLeast) {
    if (labValue) labValue->SetText("x" + std::to_string(points));
    if (labMoney) labMoney->SetText(MoneyText(points, atLeast));
  };
  switch (slot.status) {
    case 0:
      SetPanelActive(false, false, false);
      value(slot.prize, true);
      break;
    case 1:
      SetPanelActive(true, false, false);
      value(slot.prize, true);
      break;
    case 2:
      SetPanelActive(false, true, false);
      value(slot.repPrize, false);
      break;
    case 3:
      SetPanelActive(false, false, true);
      value(slot.prize, false);
      break;
    case 4:
      SetPanelActive(false, false, true);
      value(slot.repPrize, false);
      break;
    default:
      break;  // an unknown status leaves the row as it is
  }
}

void UISignItem::RefreshItem(const SignModule& slot) {
  if (slot.signId == module.signId) UpdateItem(slot);
}

void UISignItem::GetRewardCallBack() {
  SignData::Instance().SendSignRequest(module.signId, SignData::kModeSign);
}

void UISignItem::TimeOutCallBack() {
  UISignView::WatchAdToGetReward(module.signId);
}

void UISignItem::SetWatchAdsState(bool enabled) {
  if (ReSignObj) ReSignObj->SetInteractable(enabled);
  if (enabled && labReSign) labReSign->SetText(LocalizeUtil::GetText("sign_label_2"));
}

void UISignItem::UpdateAdsTimes(int seconds) {
  if (labReSign) labReSign->SetText(wsnet::NCommonHelper::ConvertToTime(seconds, 0));
}

UISignView& UISignView::Build(engine::GameObject& parent) {
  engine::GameObject& root = parent.AddChild("UISignView");
  root.Transform().SetSize({640, 520});
  // Enabled only once its content is there: the first rows go in on enabling.
  root.SetActive(false);
  auto& view = root.AddComponent<UISignView>();
  view.content = &root.AddChild("Content");
  view.content->Transform().SetSize({640, 520});
  root.SetActive(true);
  return view;
}

UISignItem& UISignView::AddRow(const SignModule& slot) {
  engine::GameObject& row = uikit::Panel(*content, "UISignItem" + std::to_string(slot.signId), {620, 110},
                                         {0, 200.0f - 125.0f * static_cast<float>(_itemList.size())}, redlook::kCream, 18);
  auto& item = row.AddComponent<UISignItem>();
  item.group = &row.GetOrAddComponent<engine::CanvasGroup>();
  item.labTime = &uikit::Label(row, "labTime", "", 30, {130, 50}, {-230, 0}, redlook::kDeepRed, true);
  item.labValue = &uikit::Label(row, "labValue", "", 28, {150, 40}, {-70, 18}, redlook::kDeepRed, true);
  item.labMoney = &uikit::Label(row, "labMoney", "", 22, {150, 34}, {-70, -24}, redlook::kDeepRed);
  item.signObj = &redlook::GoldButton(row, "signObj", LocalizeUtil::GetText("sign_label_1"), {180, 76}, {190, 0});
  item.signObj->onClick.ConnectForever([&item] { item.GetRewardCallBack(); });
  item.ReSignObj = &uikit::MakeButton(row, "ReSignObj", LocalizeUtil::GetText("sign_label_2"), {180, 76}, {190, 0}, uikit::kGreen);
  item.labReSign = item.ReSignObj->GetGameObject().Find("Label")->GetComponent<engine::Text>();
  item.ReSignObj->onClick.ConnectForever([&item] { item.TimeOutCallBack(); });
  item.HadSignObj = &row.AddChild("HadSignObj");
  item.HadSignObj->Transform().SetSize({180, 76});
  item.HadSignObj->Transform().anchoredPosition = {190, 0};
  uikit::Label(*item.HadSignObj, "hadSignLab", LocalizeUtil::GetText("sign_label_3"), 28, {180, 60}, {0, 0},
               redlook::kDeepRed, true);
  item.UpdateItem(slot);
  _itemList[slot.signId] = &item;
  return item;
}

void UISignView::Awake() {
  s_instance = this;
}

void UISignView::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void UISignView::InitView() {
  for (const SignModule& slot : SignData::Instance().OrderedSlots())
    if (!_itemList.count(slot.signId)) AddRow(slot);
  SendSignData();
}

void UISignView::OnEnable() {
  const int generation = ++m_pollGeneration;
  _signTimes = 0;
  InitView();
  InvokeRepeating(kPollSeconds, kPollSeconds, [this, generation] {
    if (generation == m_pollGeneration) SendSignData();
  });
}

void UISignView::OnDisable() {
  ++m_pollGeneration;
  ++m_adsGeneration;
  CancelInvoke();
}

void UISignView::SendSignData() {
  if (EntryOpen()) {
    SignData::Instance().SendSignDataRequest(true);
    return;
  }
  if (++_signTimes >= kMaxUnavailable) ++m_pollGeneration;  // stop polling
}

void UISignView::RefreshView() {
  UISignView* view = s_instance;
  if (view == nullptr) return;
  // New slots get their rows; then every row redraws.
  for (const SignModule& slot : SignData::Instance().OrderedSlots())
    if (!view->_itemList.count(slot.signId)) view->AddRow(slot);
  const int generation = ++view->m_adsGeneration;
  view->UpdateItemAds();
  view->InvokeRepeating(1.0f, 1.0f, [view, generation] {
    if (generation == view->m_adsGeneration) view->UpdateItemAds();
  });
  UpdateSignItem();
}

void UISignView::UpdateSignItem() {
  UISignView* view = s_instance;
  if (view == nullptr) return;
  for (const auto& [id, slot] : SignData::Instance().GetAllSignData())
    if (auto it = view->_itemList.find(id); it != view->_itemList.end()) it->second->RefreshItem(slot);
}

void UISignView::UpdateItemAds() {
  const int seconds = s_coolDown ? s_coolDown() : 0;
  for (auto& [id, item] : _itemList) {
    if (seconds > 0) {
      item->SetWatchAdsState(false);
      item->UpdateAdsTimes(seconds);
    } else {
      item->SetWatchAdsState(true);
    }
  }
  if (seconds <= 0) ++m_adsGeneration;  // the cool-down is over: stop repeating
}

void UISignView::WatchAdToGetReward(int signId) {
  UISignView* view = s_instance;
  if (view == nullptr) return;
  view->_signid = signId;
  RewardVideo::Show(view->m_alive, "SignRed", "normal", [](bool completed) { WatchAdToGetRewardComplete(completed); });
}

void UISignView::WatchAdToGetRewardComplete(bool completed) {
  UISignView* view = s_instance;
  if (!completed || view == nullptr) return;  // a video that does not complete sends nothing
  SignData::Instance().SendSignRequest(view->_signid, SignData::kModeMakeUp);
}
