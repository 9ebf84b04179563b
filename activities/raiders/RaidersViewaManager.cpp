#include "activities/raiders/RaidersViewaManager.h"

#include <algorithm>

#include "activities/raiders/RaidersData.h"
#include "activities/raiders/RaidersExchanderView.h"
#include "activities/raiders/RaidersHistoryManager.h"
#include "activities/raiders/RaidersLotteryResultManager.h"
#include "activities/raiders/RaidersTipWindow.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/IViewOpener.h"
#include "net/NCommonHelper.h"
#include "net/RedPacketData.h"
#include "net/RedPacketLanguage.h"
#include "ui/UiKit.h"

namespace {

std::string T(const char* key) {
  return LocalizeUtil::GetText(key);
}

}  // namespace

RaidersViewaManager& RaidersViewaManager::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "RaidersActivity");
  uikit::Dim(root);
  engine::GameObject& panel = uikit::Panel(root, "Panel", {680, 1200});
  auto& m = root.AddComponent<RaidersViewaManager>();
  auto label = [&](const char* name, int size, float x, float y, float w, bool bold = false,
                   engine::Color color = uikit::kInk) {
    return &uikit::Label(panel, name, "", size, {w, 46}, {x, y}, color, bold);
  };
  m._Texttitle = label("Texttitle", 40, 0, 545, 400, true);
  m._TextRuleDes = label("TextRuleDes", 26, -260, 545, 120, false, uikit::kMutedInk);
  m._TextCoupon = label("TextCoupon", 26, 230, 545, 180, true, uikit::kAccent);
  m._TextPeriodsNum = label("TextPeriodsNum", 28, 0, 490, 500);
  m._TextMoneyTitle = label("TextMoneyTitle", 26, 0, 430, 300, false, uikit::kMutedInk);
  m._TextMoney = label("TextMoney", 48, 0, 378, 400, true, uikit::kAccent);
  const float cols[3] = {-210, 0, 210};
  m._TextFirstTitle = label("TextFirstTitle", 24, cols[0], 305, 200, false, uikit::kMutedInk);
  m._TextCurrentTitle = label("TextCurrentTitle", 24, cols[1], 305, 200, false, uikit::kMutedInk);
  m._TextExpectedTitle = label("TextExpectedTitle", 24, cols[2], 305, 200, false, uikit::kMutedInk);
  m._TextFirst = label("TextFirst", 28, cols[0], 262, 200, true);
  m._TextCurrent = label("TextCurrent", 28, cols[1], 262, 200, true);
  m._TextExpected = label("TextExpected", 28, cols[2], 262, 200, true, uikit::kGreen);
  m._TextTotalTitle = label("TextTotalTitle", 24, -220, 195, 180, false, uikit::kMutedInk);
  engine::GameObject& track =
      uikit::Panel(panel, "Progress", {360, 26}, {40, 195}, engine::Color{0.9f, 0.92f, 0.95f, 1.0f}, 13);
  auto& fill = uikit::Stretched(track, "Fill").AddComponent<engine::Image>();
  fill.type = engine::Image::Type::Filled;
  fill.color = uikit::kGreen;
  fill.fillAmount = 0.0f;
  m._ImageProgress = &fill;
  m._TextProgress = label("TextProgress", 24, 280, 195, 140);
  m._TextRule = &uikit::Label(panel, "TextRule", "", 22, {600, 250}, {0, 20}, uikit::kMutedInk);
  m._TextRule->SetWrap(true);
  m._TextYourNumber = label("TextYourNumber", 26, -230, -145, 180);
  m._TextNumbers = &uikit::Label(panel, "TextNumbers", "", 24, {600, 160}, {0, -240}, uikit::kInk);
  m._TextNumbers->SetWrap(true);
  engine::Button& cons =
      uikit::MakeButton(panel, "BtnConsecutive", "", {280, 90}, {-150, -390}, uikit::kAccent);
  engine::Button& once = uikit::MakeButton(panel, "BtnOnce", "", {280, 90}, {150, -390}, uikit::kGreen);
  m._TextConsecutive = cons.GetGameObject().Find("Label")->GetComponent<engine::Text>();
  m._TextConsecutive->SetBestFit(true, 16, 32);
  m._TextOnce = once.GetGameObject().Find("Label")->GetComponent<engine::Text>();
  cons.onClick.ConnectForever([&m] { m.ContinuityBtn(); });
  once.onClick.ConnectForever([&m] { m.OneButton(); });
  engine::Button& history = uikit::MakeButton(panel, "BtnHistory", "", {220, 64}, {-170, -515}, uikit::kInk);
  m._TextHistory = history.GetGameObject().Find("Label")->GetComponent<engine::Text>();
  engine::Button& coupon =
      uikit::MakeButton(panel, "BtnCoupon", "?", {64, 64}, {170, -515}, uikit::kMutedInk);
  coupon.onClick.ConnectForever([&m] { m.GotoGetCoupon(); });
  uikit::CloseButton(panel).onClick.ConnectForever([&root] { root.SetActive(false); });
  m._Exchanger = &RaidersExchanderView::Build(root);
  m._Result = &RaidersLotteryResultManager::Build(root, "RaidersLotteryResult");
  m._Details = &RaidersDetailManager::Build(root);
  m._History = &RaidersHistoryManager::Build(root, *m._Details);
  m._Windows = &RaidersTipWindow::BuildFrame(root);
  // The details window opens over the history panel.
  m._Details->GetGameObject().SetAsLastSibling();
  m._Windows->GetGameObject().SetAsLastSibling();
  history.onClick.ConnectForever([&m] { m._History->GetGameObject().SetActive(true); });
  s_instance = &m;
  m.UpdateView();
  root.SetActive(false);
  return m;
}

void RaidersViewaManager::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void RaidersViewaManager::OnEnable() {
  if (!_Windows) return;  // still being built
  s_instance = this;
  _bIsTlepre = true;
  m_connections.clear();
  m_connections.emplace_back(RaidersData::DataRefresh.Connect([this] { UpdateView(); }));
  m_connections.emplace_back(RaidersData::SettleWanted.Connect([this](bool) {
    if (_bIsTlepre) RaidersData::SendSetTlepreCatchRequest();
  }));
  m_connections.emplace_back(RaidersData::SettleRefresh.Connect([this] { OpenRaidersLotteryView(); }));
  m_connections.emplace_back(
      RaidersData::Exchanged.Connect([this](int begin, int count) { ExchangeNumber(begin, count); }));
  m_connections.emplace_back(RaidersData::ExchangeRefused.Connect([this](const std::string& message) {
    OpenWindow(RaidersTipWindow::SimpleTip, T("Text_option_title"), message, T("quiz_got_it"), nullptr, true);
  }));
  RaidersData::SendGetTreasureDataRequest();
  if (_TextCoupon) {
    const auto* client = wsnet::RedPacketData::Instance();
    _TextCoupon->SetText(
        LocalizeUtil::GetText("raid_coupons", static_cast<long long>(client ? client->GetTicketCount() : 0)));
  }
}

void RaidersViewaManager::OnDisable() {
  _bIsUpdate = _bIsTlepre = _bIsOpening = false;
  if (m_ticker) Cancel(m_ticker), m_ticker = 0;
  if (m_poll) Cancel(m_poll), m_poll = 0;
  m_connections.clear();
  if (onHidden) onHidden();
}

int RaidersViewaManager::ConsecutiveCount() const {
  return std::min(_RaidersData.countLimit - RaidersData::GetTotalCount(_RaidersData.numberList), _curCount);
}

void RaidersViewaManager::UpdateView() {
  _RaidersData = RaidersData::GetRaidersData();
  const auto* client = wsnet::RedPacketData::Instance();
  _curCount = client ? client->GetTicketCount() : 0;
  const auto& d = _RaidersData;
  auto set = [](engine::Text* t, const std::string& text) {
    if (t) t->SetText(text);
  };
  set(_TextCoupon, LocalizeUtil::GetText("raid_coupons", static_cast<long long>(_curCount)));
  set(_TextRuleDes, T("raid_rule"));
  set(_Texttitle, T("raid_title"));
  set(_TextPeriodsNum, LocalizeUtil::GetText("raid_today", d.displayActivityId));
  set(_TextMoneyTitle, T("raid_total"));
  set(_TextMoney, wsnet::RedPacketLanguage::GetMoneToTenThousand(d.prize));
  set(_TextFirstTitle, T("raid_first_time"));
  set(_TextCurrentTitle, T("raid_current"));
  set(_TextExpectedTitle, T("raid_expected"));
  if (d.allPlayersCatchCount < d.catchNumberLimit) {
    set(_TextFirst, RaidersData::ClockPart(d.firstCatchTime));
    _openTime = kCountdownSeconds - d.allPlayersCatchCount;
    set(_TextCurrent, wsnet::NCommonHelper::ConvertToTimeEx(client ? client->GetServerTime() : 0));
    set(_TextExpected, wsnet::NCommonHelper::ConvertToTimeEx(_openTime));
    _bIsOpening = false;
    if (m_poll) Cancel(m_poll), m_poll = 0;
    StartTicker();
  } else {
    StartDrawWait();
    _bIsUpdate = false;
    if (m_ticker) Cancel(m_ticker), m_ticker = 0;
    set(_TextFirst, T("raid_wait"));
    set(_TextCurrent, "--:--:--");
    set(_TextExpected, "--:--:--");
  }
  set(_TextTotalTitle, T("raid_total_times"));
  if (_ImageProgress)
    _ImageProgress->fillAmount = d.catchNumberLimit > 0 ? static_cast<float>(d.allPlayersCatchCount) /
                                                              static_cast<float>(d.catchNumberLimit)
                                                        : 0.0f;
  set(_TextProgress, std::to_string(d.allPlayersCatchCount) + "/" + std::to_string(d.catchNumberLimit));
  set(_TextRule, T("raid_rule_once") + "\n" + T("raid_rule_number") + "\n" + T("raid_rule_example") +
                     T("raid_first_time") + "10:00:01  " + T("raid_last_time") + "10:05:30\n" +
                     RaidersData::WithoutColour(RaidersData::GetRaidersResultDetail("10:00:01", "10:05:30")) +
                     "  " + T("raid_winning") + ": 100");
  set(_TextYourNumber, T("raid_your_number"));
  set(_TextNumbers, RaidersData::RunsText(d.numberList));
  set(_TextConsecutive, T("raid_consecutive") + " x" + std::to_string(ConsecutiveCount()));
  set(_TextOnce, T("raid_once"));
  set(_TextHistory, T("raid_history_button"));
}

void RaidersViewaManager::StartTicker() {
  if (_bIsUpdate && m_ticker) return;
  if (!GetGameObject().ActiveInHierarchy()) return;
  _bIsUpdate = true;
  m_ticker = InvokeRepeating(1.0f, 1.0f, [this] { Tick(); });
}

void RaidersViewaManager::Tick() {
  if (!_bIsUpdate) return;
  const auto* client = wsnet::RedPacketData::Instance();
  if (_TextCurrent)
    _TextCurrent->SetText(wsnet::NCommonHelper::ConvertToTimeEx(client ? client->GetServerTime() : 0));
  if (_openTime <= 0) {
    RaidersData::SendGetTreasureDataRequest();
    return;
  }
  --_openTime;
  if (_TextExpected) _TextExpected->SetText(wsnet::NCommonHelper::ConvertToTimeEx(_openTime));
  if (_openTime == 0) RaidersData::SendGetTreasureDataRequest();
}

void RaidersViewaManager::StartDrawWait() {
  if (_bIsOpening || !GetGameObject().ActiveInHierarchy()) return;
  _bIsOpening = true;
  m_poll = InvokeRepeating(kPollSeconds, kPollSeconds, [this] {
    if (_bIsOpening) RaidersData::SendGetTreasureDataRequest();
  });
}

void RaidersViewaManager::OpenWindow(int window, const std::string& title, const std::string& text,
                                     const std::string& button, std::function<void()> action,
                                     bool closeShown) {
  if (!_Windows) return;
  _Windows->OpenWindow(window, title, text, button, std::move(action));
  RaidersTipWindow::ShowClose(*_Windows, closeShown);
}

void RaidersViewaManager::Raid(int count) {
  if (s_isAccountBound && !s_isAccountBound()) {
    OpenWindow(
        RaidersTipWindow::QuizSubmitWin, T("quiz_tips"), T("raid_bind"), T("quiz_confirm"),
        [] {
          if (s_openBindGuide) s_openBindGuide();
        },
        false);
    return;
  }
  RaidersData::SendExchangerChatchNumRequest(count);
}

void RaidersViewaManager::OneButton() {
  Raid(1);
}

void RaidersViewaManager::ContinuityBtn() {
  // The server refuses a count the player cannot raid, with its own message.
  Raid(ConsecutiveCount());
}

void RaidersViewaManager::GotoGetCoupon() {
  OpenWindow(RaidersTipWindow::RadersTipWin, T("quiz_tips"), T("raid_coupon_tip"), "", nullptr, true);
}

void RaidersViewaManager::ExchangeNumber(int begin, int count) {
  if (auto* client = wsnet::RedPacketData::Instance()) client->Views().HideBusyIndicator();
  if (_Exchanger) _Exchanger->ExchangeCount(begin, count, _openTime / 60);
}

void RaidersViewaManager::OpenRaidersLotteryView() {
  if (_Result) _Result->OpenResult();
}
