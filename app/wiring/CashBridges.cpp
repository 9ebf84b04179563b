/*
 * Passes calls on to the process-wide classes that show views, report attribution, keep limits and
 * countdowns, and talk to the server client. On the way, plain numbers become enum values and
 * reply dictionaries become view parameters. The view controller and the server client may not
 * exist, so they are looked up afresh on each call and tested for null; without them a request is
 * dropped or a question answered with false, except where a callback still has to run. The only
 * state kept here is the channel that overrides the reported media source.
 */
#include "app/wiring/CashBridges.h"

#include "ads/AppLogSDK.h"
#include "ads/AppsflyerMgr.h"
#include "config/LocalizeUtil.h"
#include "countdowns/BuffTimeMgr.h"
#include "countdowns/FunctionLimitData.h"
#include "core/Log.h"
#include "net/DataManager.h"
#include "net/NCommonHelper.h"
#include "net/RedPacketData.h"
#include "ui/PopTip.h"
#include "ui/ViewContoller.h"

namespace {
// Every parameter reaches the view as text: a value that String() yields is copied as it is, and
// the others are passed in their Dump() form.
ViewParams ToParams(const wsnet::ReplyDict& dict) {
  ViewParams params;
  for (const std::string& key : dict.Keys()) {
    if (auto text = dict.String(key)) {
      params.Set(key, *text);
    } else {
      params.Set(key, dict.Get(key).Dump());
    }
  }
  return params;
}
}  // namespace

// ---- views

void ViewOpenerBridge::ShowMessageBox(const std::string& titleKey, const std::string& text, int fontSize) {
  std::string title = LocalizeUtil::GetText(titleKey);
  // An empty result is taken to mean that the table has no such entry, so the key itself becomes
  // the title.
  if (title.empty()) title = titleKey;
  // A text that names an entry of the text table ("Maintenance") is shown in
  // the player's language.
  std::string content = text.empty() ? std::string() : LocalizeUtil::GetText(text);
  // Text that is not a table key, such as a finished sentence, is shown unchanged.
  if (content.empty()) content = text;
  ViewContoller::ShowMessageUI(title, content, fontSize, "");
}

void ViewOpenerBridge::CreateView(int viewId, const wsnet::ReplyDict& parameters) {
  // The cast is unchecked, so the number has to match a value of ENUM_VIEWS.
  const auto id = static_cast<ENUM_VIEWS>(viewId);
  if (id == ENUM_VIEWS::UpdateVersion) {
    // The version prompt may arrive before the canvas: it waits for it. With
    // no view of its own in this build it is said in the message box.
    if (ViewContoller::IsViewBuilt(id)) {
      ViewContoller::OpenFrameworkWindow(id, ToParams(parameters));
    } else {
      // Only "content" survives this way; the other parameters are dropped, and a missing
      // "content" leaves the box without text.
      ViewContoller::ShowMessageUI(LocalizeUtil::GetText("description_21"),
                                   parameters.String("content").value_or(""), 30, "");
    }
    return;
  }
  // Unlike the version prompt, other views do not wait: without a controller the request is lost.
  if (ViewContoller* controller = ViewContoller::instance()) {
    controller->CreateView(id, ToParams(parameters));
  }
}

void ViewOpenerBridge::RefreshView(int viewId) {
  ViewContoller::RefreshView(static_cast<ENUM_VIEWS>(viewId));
}
void ViewOpenerBridge::CloseView(int viewId) {
  ViewContoller::CloseView(static_cast<ENUM_VIEWS>(viewId));
}

void ViewOpenerBridge::SetRedPacketButtonVisible(bool visible) {
  // Only logs the request; no view is changed here.
  wslog::Info("[ViewOpenerBridge] Red-packet entry ", visible ? "shown" : "hidden", ".");
}

void ViewOpenerBridge::HideBusyIndicator() {
  if (ViewContoller* controller = ViewContoller::instance()) controller->StopLoading();
}

void ViewOpenerBridge::ShowMoneyTip(const std::string& text) {
  (void)PopTip::ShowTip(text);
}
void ViewOpenerBridge::ShowTicketTip(int count) {
  (void)PopTip::ShowTip("+" + std::to_string(count));
}

// ---- attribution

bool AttributionBridge::HasChannelData() const {
  // Looks at conversion data alone, so a channel set by SetChannel does not make this true.
  return AppsflyerMgr::HasConversion();
}
std::string AttributionBridge::MediaSource() const {
  // The test is whether a channel was set, not whether it has text, so an empty one also hides the
  // conversion's media source.
  return m_channel ? *m_channel : AppsflyerMgr::GetConversion().mediaSource;
}
std::string AttributionBridge::Campaign() const {
  // Not affected by SetChannel, so the campaign and the media source can come from different
  // places.
  return AppsflyerMgr::GetConversion().campaign;
}
void AttributionBridge::SetChannel(const std::string& channel) {
  m_channel = channel;
}
void AttributionBridge::TrackEvent(const std::string& name, const std::string& value) {
  AppsflyerMgr::TrackEvent(name, value);
}
void AttributionBridge::TrackRegistration() {
  AppLogSDK::EventRegister();
}

// ---- limits and countdowns

void CashHooksBridge::SetAdWatchCountLimit(const std::map<std::string, int>& limits) {
  FunctionLimitData::SetAdWatchCountLimit(limits);
}
void CashHooksBridge::SetAdpWatchTimeCDLimit(const std::map<std::string, int>& limits) {
  FunctionLimitData::SetAdpWatchTimeCDLimit(limits);
}
// `index` picks which limit is set, and an unknown one is ignored. `cumulTime` counts only for 1
// and 2: index 2 with an interval of 60 and no `cumulTime` sets the speed-up cooling to 60 and
// leaves its maximum as it was, while 0 and 3 ignore it.
void CashHooksBridge::SetSystemLimit(int index, int watchInterval, std::optional<int> cumulTime) {
  switch (index) {
    case 0:
      FunctionLimitData::SetRedpackSignCooling(watchInterval);
      wslog::Info("[FunctionLimitData] cooling:", watchInterval);
      break;
    case 1:
      FunctionLimitData::SetAutoSynthesisCooling(watchInterval);
      if (cumulTime) FunctionLimitData::SetAutoSynthesisMax(*cumulTime);
      break;
    case 2:
      FunctionLimitData::SetSpeedUpCooling(watchInterval);
      if (cumulTime) FunctionLimitData::SetSpeedUpMaxTime(*cumulTime);
      break;
    case 3:
      FunctionLimitData::SetIllustrationCooling(watchInterval);
      break;
    default:
      break;
  }
}
void CashHooksBridge::SetInterstitialRates(std::optional<double> triggerRate,
                                           std::optional<double> interstitialRate) {
  // The two rates are independent, and an absent one keeps its stored value. `triggerRate` goes to
  // the plain interstitial rate, `interstitialRate` to the one for rewarded ads.
  if (triggerRate) FunctionLimitData::SetInterstitialRate(static_cast<float>(*triggerRate));
  if (interstitialRate)
    FunctionLimitData::SetAdvRewardInterstitialRate(static_cast<float>(*interstitialRate));
}
int CashHooksBridge::GetPerAdWatchTimes(const std::string& adKey) const {
  return FunctionLimitData::GetPerAdWatchTimes(adKey);
}
void CashHooksBridge::AddBuffTime(int kind, int seconds) {
  BuffTimeMgr::GetInstance().AddBuffTime(static_cast<BuffTimeEnum>(kind), seconds);
}
std::optional<int> CashHooksBridge::GetBuffRemain(int kind) const {
  auto item = BuffTimeMgr::GetInstance().GetBuffItem(static_cast<BuffTimeEnum>(kind));
  // No item gives nullopt, which callers can tell from a countdown that stands at 0.
  if (!item) return std::nullopt;
  return item->remainSeconds;
}

// ---- the ad facade's economy

bool AdEconomyBridge::GetRedPacketEntry() const {
  auto* client = wsnet::RedPacketData::Instance();
  return client != nullptr && client->GetRedPacketEntry();
}
bool AdEconomyBridge::IsCanWatchAds() const {
  auto* client = wsnet::RedPacketData::Instance();
  return client != nullptr && client->IsCanWatchAds();
}
void AdEconomyBridge::SendWatchVideoRequest(const std::string& place, const std::string& network,
                                            std::function<void()> afterReply) {
  if (auto* client = wsnet::RedPacketData::Instance()) {
    // The callback is moved into the client here, so the return below must stay: falling through
    // would test a moved-from function.
    client->SendWatchVideoRequest(place, network, std::move(afterReply));
    return;
  }
  // With no client there will be no reply, so the callback runs at once and a caller that
  // continues in it is not left waiting.
  if (afterReply) afterReply();
}
void AdEconomyBridge::UpdateAdsTimes(const std::string& network) {
  if (auto* client = wsnet::RedPacketData::Instance()) client->UpdateAdsTimes(network);
  // Runs with or without a client, so the count in DataManager is updated in both cases.
  wsnet::DataManager::UpdateAdTimes(network);
}
void AdEconomyBridge::SendPlayerEvent(int targetType, int finshCountID, int targetExtra, int finishCount) {
  if (auto* client = wsnet::RedPacketData::Instance())
    client->SendPlayerEventRequest(targetType, finshCountID, targetExtra, finishCount);
}
void AdEconomyBridge::MarkAdClick() {
  if (auto* client = wsnet::RedPacketData::Instance()) client->AdsRewardedClick();
}
void AdEconomyBridge::ShowMessage(const std::string& title, const std::string& content, int fontSize,
                                  const std::string& tip) {
  ViewContoller::ShowMessageUI(title, content, fontSize, tip);
}
std::string AdEconomyBridge::FormatCountdown(int seconds) const {
  return wsnet::NCommonHelper::ConvertToTime(seconds, 0);
}
double AdEconomyBridge::RewardInterstitialRate() const {
  return FunctionLimitData::GetAdvRewardInterstitialRate();
}
double AdEconomyBridge::InterstitialRate() const {
  return FunctionLimitData::GetInterstitialRate();
}
void AdEconomyBridge::BeginWatchCoolDown(const std::string& network) {
  FunctionLimitData::BeginAdpWatchCD(network);
}
// Two networks' countdowns go in and one number of seconds comes out; a further network with a
// cooldown has to be added to this list.
int AdEconomyBridge::AdCoolDownSeconds() const {
  return BuffTimeMgr::GetInstance().GetAdCoolDown(
      {BuffTimeEnum::BuadAdCooldown, BuffTimeEnum::GDTAdCooldown});
}
