/*
 * Keeps a list of timed sign-in rows in step with SignData and sends the sign and make-up requests
 * that the rows ask for. OnEnable adds rows for the known slots and starts the poll; RefreshView
 * adds rows for new slots, restarts the make-up countdown and redraws. Each repeating callback
 * remembers the generation number it started with and does nothing once the counter has moved on,
 * so raising a counter is how a loop is stopped. The static methods reach the view through
 * s_instance and return quietly when there is none.
 */
#include "activities/sign/UISignView.h"

#include <cstdio>

#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "net/NCommonHelper.h"
#include "net/RedPacketData.h"
#include "core/Log.h"
#include "engine/templates/TemplateRegistry.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

namespace {

bool EntryOpen() {
  const auto* client = wsnet::RedPacketData::Instance();
  // A missing client counts as closed, so SendSignData treats both cases alike.
  return client != nullptr && client->GetRedPacketEntry();
}

}  // namespace

std::string UISignItem::TimeText(int beginHour) {
  if (beginHour <= 0) return "00:00";
  // Hours become seconds, 8 giving 28800, and are widened to 64 bits before the multiplication.
  return wsnet::NCommonHelper::ConvertToTime(static_cast<std::int64_t>(beginHour) * 3600, 1);
}

std::string UISignItem::MoneyText(int points, bool atLeastOneCent) {
  // 10000 points make 1.00, so 12345 points print as 1.23. 30 points are 0.003, which prints as
  // 0.00, or as 0.01 when atLeastOneCent is set; 0 points are raised in the same way.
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
  // A signed row is dimmed to half opacity; the other states restore it, as a row can be updated
  // many times.
  if (group) group->alpha = getPanel ? 0.5f : 1.0f;
}

void UISignItem::UpdateItem(const SignModule& slot) {
  // Stored before the status is looked at, so the button callbacks use the new signId even when
  // the status is unknown.
  module = slot;
  if (labTime) labTime->SetText(TimeText(slot.beginHour));
  const auto value = [this](int points, bool atLeast) {
    if (labValue) labValue->SetText("x" + std::to_string(points));
    if (labMoney) labMoney->SetText(MoneyText(points, atLeast));
  };
  // Status 0 shows no button, 1 the sign button, 2 the make-up button, and 3 and 4 the signed
  // panel. 2 and 4 show repPrize, the others prize: status 4 with a repPrize of 3000 gives "x3000"
  // and an amount of 0.30.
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
  // Goes through the view because the view holds the token the video needs and remembers the id
  // until the video ends.
  UISignView::WatchAdToGetReward(module.signId);
}

void UISignItem::SetWatchAdsState(bool enabled) {
  if (ReSignObj) ReSignObj->SetInteractable(enabled);
  // UpdateAdsTimes writes the countdown into this same label, so the normal text has to be put
  // back when the button is enabled again.
  if (enabled && labReSign) labReSign->SetText(LocalizeUtil::GetText("sign_label_2"));
}

void UISignItem::UpdateAdsTimes(int seconds) {
  if (labReSign) labReSign->SetText(wsnet::NCommonHelper::ConvertToTime(seconds, 0));
}

void UISignItem::Awake() {
  ViewBinder bind(*this, m_missing);
  group = GetGameObject().GetComponent<engine::CanvasGroup>();
  // Added when the template has none, so that SetPanelActive can dim the row.
  if (group == nullptr) group = &GetGameObject().AddComponent<engine::CanvasGroup>();
  labTime = bind.Text("labTime");
  labValue = bind.Text("labValue");
  labMoney = bind.Text("labMoney");
  signObj = bind.Click("signObj", [this] { GetRewardCallBack(); });
  ReSignObj = bind.Click("ReSignObj", [this] { TimeOutCallBack(); });
  labReSign = bind.Text("ReSignObj/Label");
  HadSignObj = bind.Object("HadSignObj");
  if (engine::Text* label = bind.Text("signObj/Label")) label->SetText(LocalizeUtil::GetText("sign_label_1"));
  if (labReSign) labReSign->SetText(LocalizeUtil::GetText("sign_label_2"));
  if (engine::Text* label = bind.Text("HadSignObj/hadSignLab")) label->SetText(LocalizeUtil::GetText("sign_label_3"));
}

void UISignView::Register() {
  engine::TemplateRegistry::Register<UISignView>("UISignView");
  engine::TemplateRegistry::Register<UISignItem>("UISignItem");
}

UISignView* UISignView::Create(engine::GameObject& parent) {
  engine::GameObject* object = ViewContoller::InstantiateTemplate(kTemplatePath, parent);
  UISignView* view = object ? object->GetComponent<UISignView>() : nullptr;
  if (view == nullptr) {
    wslog::Error("[UISignView] No timed sign-in list: ", kTemplatePath, " does not load.");
    if (object) object->Destroy();
  }
  return view;
}

UISignItem* UISignView::AddRow(const SignModule& slot) {
  if (content == nullptr) return nullptr;
  engine::GameObject* object = ViewContoller::InstantiateTemplate(UISignItem::kTemplatePath, *content);
  UISignItem* item = object ? object->GetComponent<UISignItem>() : nullptr;
  if (item == nullptr) {
    wslog::Error("[UISignView] No sign-in row from ", UISignItem::kTemplatePath, "; the list stays short.");
    if (object) object->Destroy();
    return nullptr;
  }
  object->SetName("UISignItem" + std::to_string(slot.signId));
  // The hidden template row gives the height of the first row. The size is taken before this row
  // is inserted, so with top at 0 the third row sits at -196. Rows stand in the order they were
  // added, and a slot found later goes to the bottom.
  const float top = templateRow ? templateRow->Transform().anchoredPosition.y : 0.0f;
  object->Transform().anchoredPosition = {0, top - kRowStep * static_cast<float>(_itemList.size())};
  item->UpdateItem(slot);
  _itemList[slot.signId] = item;
  return item;
}

void UISignView::Awake() {
  s_instance = this;
  ViewBinder bind(*this, m_missing);
  content = bind.Object("Content");
  templateRow = bind.Object("Content/UISignItem");
  if (templateRow) templateRow->SetActive(false);
  btnCashSign = bind.Object("btnCashSign");
  bind.Click("btnCashSign", [] {
    if (s_openCashSign) s_openCashSign();
  });
  if (engine::Text* label = bind.Text("btnCashSign/Label")) label->SetText(LocalizeUtil::GetText("cash_sign_entry"));
  // Visibility is decided once, here, while the click reads the handler anew; SetOpenCashSign
  // therefore has to be called before the view awakes for the button to appear.
  if (btnCashSign) btnCashSign->SetActive(static_cast<bool>(s_openCashSign));
}

void UISignView::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void UISignView::InitView() {
  // Rows survive a disable, so only slots without one are added when the view is enabled again.
  for (const SignModule& slot : SignData::Instance().OrderedSlots())
    if (!_itemList.count(slot.signId)) AddRow(slot);
  SendSignData();
}

void UISignView::OnEnable() {
  // The new number makes any earlier poll stale, so two polls never send side by side.
  const int generation = ++m_pollGeneration;
  _signTimes = 0;
  InitView();
  // The first repeat waits the full 60 s because InitView has just sent a request.
  InvokeRepeating(kPollSeconds, kPollSeconds, [this, generation] {
    if (generation == m_pollGeneration) SendSignData();
  });
}

void UISignView::OnDisable() {
  // Both counters move on, so a callback from before the disable finds its number outdated.
  ++m_pollGeneration;
  ++m_adsGeneration;
  CancelInvoke();
}

void UISignView::SendSignData() {
  if (EntryOpen()) {
    SignData::Instance().SendSignDataRequest(true);
    return;
  }
  // The request from InitView counts too: if the entry stays closed, the tries at 0, 60 and 120 s
  // bring the count to 3 and polling stops. Only OnEnable sets the count back to 0.
  if (++_signTimes >= kMaxUnavailable) ++m_pollGeneration;  // stop polling
}

void UISignView::RefreshView() {
  UISignView* view = s_instance;
  if (view == nullptr) return;
  // New slots get their rows; then every row redraws.
  for (const SignModule& slot : SignData::Instance().OrderedSlots())
    if (!view->_itemList.count(slot.signId)) view->AddRow(slot);
  // Taken before the first UpdateItemAds on purpose: with no cool-down left, that call already
  // raises the counter, and the repeat started after it does nothing.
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
  // With no source set the cool-down counts as over, and the make-up buttons are enabled.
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
  // The video's callback receives only a bool, so the slot's id waits here for
  // WatchAdToGetRewardComplete.
  view->_signid = signId;
  RewardVideo::Show(view->m_alive, "SignRed", "normal", [](bool completed) { WatchAdToGetRewardComplete(completed); });
}

void UISignView::WatchAdToGetRewardComplete(bool completed) {
  // Looked up again rather than captured, as the view may have been destroyed while the video ran.
  UISignView* view = s_instance;
  if (!completed || view == nullptr) return;  // a video that does not complete sends nothing
  SignData::Instance().SendSignRequest(view->_signid, SignData::kModeMakeUp);
}
