/*
 * Runs the raid screen from the moment it is shown until it is hidden. OnEnable connects to the
 * lottery data's events and asks for the current term; each DataRefresh leads to UpdateView, which
 * redraws everything and picks one of two timers. While numbers are left, a one-second ticker
 * counts down; otherwise a slower poll asks for new data. Raid buttons send a request whose answer
 * comes back as an Exchanged or ExchangeRefused event. OnDisable stops the timers and drops the
 * connections, so a hidden screen does no work.
 */
#include "activities/raiders/RaidersViewaManager.h"

#include <algorithm>

#include "activities/raiders/RaidersData.h"
#include "activities/raiders/RaidersExchanderView.h"
#include "activities/raiders/RaidersHistoryManager.h"
#include "activities/raiders/RaidersLotteryResultManager.h"
#include "activities/raiders/RaidersTipWindow.h"
#include "config/LocalizeUtil.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/IViewOpener.h"
#include "net/NCommonHelper.h"
#include "net/RedPacketData.h"
#include "net/RedPacketLanguage.h"
#include "ui/CommonWindowManager.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

namespace {

std::string T(const char* key) {
  return LocalizeUtil::GetText(key);
}

}  // namespace

// Returns null after logging if the template does not load or its root lacks this component; a
// half-made object is destroyed first.
RaidersViewaManager* RaidersViewaManager::Create(engine::GameObject& parent) {
  engine::GameObject* object = ViewContoller::InstantiateTemplate(kTemplatePath, parent);
  auto* raid = object ? object->GetComponent<RaidersViewaManager>() : nullptr;
  if (raid == nullptr) {
    wslog::Error("[RaidersViewaManager] No raid screen: ", kTemplatePath, " does not load.");
    if (object) object->Destroy();
    return nullptr;
  }
  object->SetActive(false);
  // Set only after the object is hidden, so that an OnEnable during instantiation returns early
  // and the first real showing is the one that sends requests.
  raid->m_built = true;
  s_instance = raid;
  return raid;
}

// Missing children leave null pointers and are tolerated throughout. The closing UpdateView gives
// the labels their texts before any server reply.
void RaidersViewaManager::Awake() {
  s_instance = this;
  ViewBinder bind(*this, m_missing);
  _Texttitle = bind.Text("Panel/Texttitle");
  _TextRuleDes = bind.Text("Panel/TextRuleDes");
  _TextCoupon = bind.Text("Panel/TextCoupon");
  _TextPeriodsNum = bind.Text("Panel/TextPeriodsNum");
  _TextMoneyTitle = bind.Text("Panel/TextMoneyTitle");
  _TextMoney = bind.Text("Panel/TextMoney");
  _TextFirstTitle = bind.Text("Panel/TextFirstTitle");
  _TextCurrentTitle = bind.Text("Panel/TextCurrentTitle");
  _TextExpectedTitle = bind.Text("Panel/TextExpectedTitle");
  _TextFirst = bind.Text("Panel/TextFirst");
  _TextCurrent = bind.Text("Panel/TextCurrent");
  _TextExpected = bind.Text("Panel/TextExpected");
  _TextTotalTitle = bind.Text("Panel/TextTotalTitle");
  _ImageProgress = bind.Get<engine::Image>("Panel/Progress/Fill");
  _TextProgress = bind.Text("Panel/TextProgress");
  _TextRule = bind.Text("Panel/TextRule");
  _TextYourNumber = bind.Text("Panel/TextYourNumber");
  _TextNumbers = bind.Text("Panel/TextNumbers");
  _TextConsecutive = bind.Text("Panel/BtnConsecutive/Label");
  _TextOnce = bind.Text("Panel/BtnOnce/Label");
  bind.Click("Panel/BtnConsecutive", [this] { ContinuityBtn(); });
  bind.Click("Panel/BtnOnce", [this] { OneButton(); });
  _TextHistory = bind.Text("Panel/BtnHistory/Label");
  bind.Click("Panel/BtnHistory", [this] {
    if (_History) _History->GetGameObject().SetActive(true);
  });
  bind.Click("Panel/BtnCoupon", [this] { GotoGetCoupon(); });
  bind.Click("Panel/Close", [this] { GetGameObject().SetActive(false); });
  _Exchanger = bind.Get<RaidersExchanderView>("RaidersExchanger");
  _Result = bind.Get<RaidersLotteryResultManager>("RaidersLotteryResult");
  _Details = bind.Get<RaidersDetailManager>("RaidersDetail");
  _History = bind.Get<RaidersHistoryManager>("RaidersHistory");
  _Windows = bind.Get<CommonWindowManager>("RaidersWindows");
  // Needs both panels bound already; the history opens its details through this pointer.
  if (_History) _History->details = _Details;
  UpdateView();
}

// Clears the shared pointer only if it still names this screen, so destroying an older screen does
// not drop a newer one.
void RaidersViewaManager::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void RaidersViewaManager::OnEnable() {
  if (!m_built) return;  // still being made, or drawn alone: nothing to ask for
  s_instance = this;
  _bIsTlepre = true;
  // Old connections go first, otherwise a second enable would handle each event twice.
  m_connections.clear();
  m_connections.emplace_back(RaidersData::DataRefresh.Connect([this] { UpdateView(); }));
  // The settlement is requested only while _bIsTlepre is set, which OnEnable does and OnDisable
  // undoes.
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

// Both ids return to 0 after cancelling, which lets the next showing start fresh timers. onHidden
// runs last, when the screen has already stopped, and is still empty when Create hides the object.
void RaidersViewaManager::OnDisable() {
  _bIsUpdate = _bIsTlepre = _bIsOpening = false;
  if (m_ticker) Cancel(m_ticker), m_ticker = 0;
  if (m_poll) Cancel(m_poll), m_poll = 0;
  m_connections.clear();
  if (onHidden) onHidden();
}

// The smaller of the numbers still allowed and the tickets held. With a limit of 10, 4 numbers
// held and 9 tickets it gives 6; with 2 tickets it gives 2. The result is not clamped at zero.
int RaidersViewaManager::ConsecutiveCount() const {
  return std::min(_RaidersData.countLimit - RaidersData::GetTotalCount(_RaidersData.numberList), _curCount);
}

// Takes a fresh copy of the term and the ticket count before drawing, because ConsecutiveCount and
// the ticker work from these members. Safe to repeat: the timers are not started twice.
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
  // A record with no data has 0 of 0 numbers taken, so it lands in the waiting branch and is
  // polled for like a full term.
  if (d.allPlayersCatchCount < d.catchNumberLimit) {
    set(_TextFirst, RaidersData::ClockPart(d.firstCatchTime));
    // Each number taken brings the expected draw one second closer: with 250 taken, 1000 - 250
    // leaves 750 seconds.
    _openTime = kCountdownSeconds - d.allPlayersCatchCount;
    set(_TextCurrent, wsnet::NCommonHelper::ConvertToTimeEx(client ? client->GetServerTime() : 0));
    set(_TextExpected, wsnet::NCommonHelper::ConvertToTimeEx(_openTime));
    // Leaving the wait must clear this flag, or StartDrawWait would return early when the next
    // term fills up.
    _bIsOpening = false;
    if (m_poll) Cancel(m_poll), m_poll = 0;
    StartTicker();
  } else {
    // The countdown is stopped here, so only the poll asks for data while the draw is awaited.
    StartDrawWait();
    _bIsUpdate = false;
    if (m_ticker) Cancel(m_ticker), m_ticker = 0;
    set(_TextFirst, T("raid_wait"));
    set(_TextCurrent, "--:--:--");
    set(_TextExpected, "--:--:--");
  }
  set(_TextTotalTitle, T("raid_total_times"));
  // A limit of zero gives an empty bar instead of a division by zero; 250 of 1000 gives 0.25.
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

// Does nothing if the ticker already runs, so repeated refreshes do not make the countdown go
// faster. A hidden screen gets no ticker; it starts with the first refresh after showing.
void RaidersViewaManager::StartTicker() {
  if (_bIsUpdate && m_ticker) return;
  if (!GetGameObject().ActiveInHierarchy()) return;
  _bIsUpdate = true;
  m_ticker = InvokeRepeating(1.0f, 1.0f, [this] { Tick(); });
}

// Reaching zero asks for the term at once, and each later tick asks again until UpdateView sets a
// new time or stops the ticker. From 2 the ticks give 1, then 0 with a request, then a request per
// second.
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

// _bIsOpening keeps this to one poll however many refreshes arrive during the wait. The first
// request goes out after a full interval, not at once.
void RaidersViewaManager::StartDrawWait() {
  if (_bIsOpening || !GetGameObject().ActiveInHierarchy()) return;
  _bIsOpening = true;
  m_poll = InvokeRepeating(kPollSeconds, kPollSeconds, [this] {
    if (_bIsOpening) RaidersData::SendGetTreasureDataRequest();
  });
}

// The close button belongs to the frame that all these windows share, so it is set on every
// opening; otherwise the former window's choice would remain.
void RaidersViewaManager::OpenWindow(int window, const std::string& title, const std::string& text,
                                     const std::string& button, std::function<void()> action,
                                     bool closeShown) {
  if (!_Windows) return;
  _Windows->OpenWindow(window, title, text, button, std::move(action));
  RaidersTipWindow::ShowClose(*_Windows, closeShown);
}

// With no binding check installed everyone passes. If the check says no, the binding window opens
// without a close button and no request is sent.
void RaidersViewaManager::Raid(int count) {
  if (s_isAccountBound && !s_isAccountBound()) {
    OpenWindow(
        RaidersTipWindow::QuizSubmitWin, T("quiz_tips"), T("raid_bind"), T("quiz_confirm"),
        [] {
          // Tested when the button is pressed, not when the window opens, so a guide installed in
          // between is used.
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

// Turns the remaining seconds into whole minutes, rounded down: 750 / 60 gives 12. The busy
// indicator is hidden even if the exchange panel is missing.
void RaidersViewaManager::ExchangeNumber(int begin, int count) {
  if (auto* client = wsnet::RedPacketData::Instance()) client->Views().HideBusyIndicator();
  if (_Exchanger) _Exchanger->ExchangeCount(begin, count, _openTime / 60);
}

void RaidersViewaManager::OpenRaidersLotteryView() {
  if (_Result) _Result->OpenResult();
}
