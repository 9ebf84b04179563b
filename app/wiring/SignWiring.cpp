/*
 * Links the sign-in data to the views that show it: new data calls a refresh listener, which
 * redraws the view, while the panel and the hub read their state through hooks. The constructor
 * installs the parts that can be set at once; JoinRefresh, JoinPanel and JoinShop are separate
 * calls because they depend on modules that are installed at other times. The destructor takes the
 * hooks and listeners back and clears the data, since these are static and would outlast this
 * object.
 */
#include "app/wiring/SignWiring.h"

#include "countdowns/BuffTimeMgr.h"
#include "activities/redpacket/ButtonRedPacket.h"
#include "activities/sign/CashSignData.h"
#include "activities/sign/DaySignViews.h"
#include "activities/sign/SignData.h"
#include "activities/sign/SignViews.h"
#include "activities/sign/UICashSignView.h"
#include "activities/sign/UILoginReward.h"
#include "activities/sign/UISignView.h"
#include "activities/withdraw/WithdrawViews.h"
#include "net/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "config/LocalizeUtil.h"
#include "ui/ViewContoller.h"

SignWiring::SignWiring(const AppServices& /*services*/) {
  UILoginReward::Register();
  SignViews::Register();
  // The panel's sign marker and its entry follow the seven-day round.
  ButtonRedPacket::SetSignedToday([] { return wsnet::DataManager::IsTodaySigned(); });
  ButtonRedPacket::SetCurSignDay([] { return wsnet::DataManager::GetCurSignDay(); });
  // The two panel hooks above are set directly and not through m_hooks.Set, so they need this step
  // to be emptied on teardown.
  m_hooks.Undo([] {
    ButtonRedPacket::SetSignedToday({});
    ButtonRedPacket::SetCurSignDay({});
  });
  SignData::Instance().SetRefreshListener([] { UISignView::RefreshView(); });
  // The cooldown is read from the SuppleSign item at the time of the call; with no such item it is
  // 0 seconds.
  m_hooks.Set(&UISignView::SetCoolDown, [] {
    const auto item = BuffTimeMgr::GetInstance().GetBuffItem(BuffTimeEnum::SuppleSign);
    return item ? item->remainSeconds : 0;
  });
  // The cash hub shows the day's timed sign-in rows in its container.
  m_hooks.Set(&WithdrawViews::SetSignSlotsBuilder,
              std::function<void(engine::GameObject&)>([](engine::GameObject& slots) { UISignView::Create(slots); }));
  // The list's button opens the cash sign-in tasks over the hub.
  m_hooks.Set(&UISignView::SetOpenCashSign, std::function<void()>([] { UICashSignView::Open(); }));
  // Data that arrives while the cash view is closed draws nothing; it stays in CashSignData.
  CashSignData::Instance().SetRefreshListener([] {
    if (UICashSignView* view = UICashSignView::Instance()) view->Redraw();
  });
  // The listeners go first, so clearing the data cannot cause a redraw during teardown.
  m_hooks.Undo([] {
    CashSignData::Instance().SetRefreshListener({});
    SignData::Instance().SetRefreshListener({});
    SignData::Instance().Clear();
    CashSignData::Instance().Clear();
  });
}

void SignWiring::JoinRefresh() {
  // The setter returns the list it replaces, so passing an empty list is how the current steps are
  // read. The next line puts them back at once; otherwise m_hooks would record the empty list as
  // the value to restore. With steps A and B installed, the hook ends up with A, B and the two
  // sign-in steps, and teardown brings back A and B.
  auto steps = ViewContoller::SetRefreshSteps({});
  ViewContoller::SetRefreshSteps(steps);
  steps.push_back({"sign data", [] { SignData::Instance().SendSignDataRequest(true); }});
  steps.push_back({"cash-sign data", [] { CashSignData::Instance().SendSignDataRequest(); }});
  m_hooks.Set(&ViewContoller::SetRefreshSteps, std::move(steps));
}

void SignWiring::JoinPanel(engine::Engine& engine) {
  (void)engine;
  ButtonRedPacket* panel = ButtonRedPacket::instance();
  // A missing panel and a refused entry both leave sign null, so the code after the check below
  // can use panel without testing it again.
  engine::Button* sign = panel ? panel->AddEntry("Entries", "btnSign", LocalizeUtil::GetText("sign_title")) : nullptr;
  if (sign == nullptr) {
    wslog::Warning("[SignWiring] No red-packet panel; the seven-day sign-in is not offered.");
    return;
  }
  // The connection is not tied to this object, so the handler captures nothing and looks the panel
  // up at each click.
  sign->onClick.ConnectForever([] {
    if (ButtonRedPacket* p = ButtonRedPacket::instance()) p->ShowSignView();
  });
  // The signed-today marker sits on the entry's top-right corner.
  if (engine::GameObject* marker = panel->GetGameObject().Find("Panel/signTip")) {
    marker->SetParent(sign->GetGameObject());
    engine::RectTransform& rt = marker->Transform();
    // Both anchors at (1, 1) pin the marker to the button's corner whatever the button's size; the
    // offset then moves it 6 units inwards on both axes.
    rt.anchorMin = rt.anchorMax = {1, 1};
    rt.anchoredPosition = {-6, -6};
  }
  panel->UpdateSignState();
}

// The registration is tested once, during this call. If the withdrawal view is registered later,
// the cash-out hook stays unset until JoinShop is called again.
void SignWiring::JoinShop(engine::Engine& engine) {
  // A complete cash sign-in task is cashed out in the withdrawal view.
  if (ViewContoller::IsViewBuilt(ENUM_VIEWS::WITH_DRAWAL))
    m_hooks.Set(&UICashSignView::SetCashOut, std::function<void()>([] {
      if (ViewContoller* views = ViewContoller::instance()) views->CreateView(ENUM_VIEWS::WITH_DRAWAL);
    }));
  (void)engine;
  // The day's timed sign-in rows are in the cash hub, which the panel's hub
  // entry opens.
}

nlohmann::json SignWiring::State() const {
  nlohmann::json slots = nlohmann::json::array();
  for (const SignModule& s : SignData::Instance().OrderedSlots())
    slots.push_back({{"signId", s.signId}, {"status", s.status}});
  nlohmann::json cash = nlohmann::json::array();
  for (const CashSignModule& t : CashSignData::Instance().GetAllSignData())
    cash.push_back({{"signId", t.signId}, {"finishSignCount", t.finishSignCount}, {"status", t.status}});
  nlohmann::json state = {{"signedToday", wsnet::DataManager::IsTodaySigned()},
                          {"curDay", wsnet::DataManager::GetCurSignDay()},
                          {"slots", slots},
                          {"cashTasks", cash},
                          {"cashSignedToday", CashSignData::Instance().IsSignToday()}};
  const ButtonRedPacket* panel = ButtonRedPacket::instance();
  // A missing panel or marker counts as false, so this key is present in either case.
  state["signMarker"] = panel && panel->signTip && panel->signTip->ActiveSelf();
  // The keys below depend on what exists: without a view controller none of them is written, and
  // "roundDays" also needs the seven-day view. Readers must accept their absence.
  if (ViewContoller* views = ViewContoller::instance()) {
    if (auto* round = dynamic_cast<UIDaySignView*>(views->GetView(ENUM_VIEWS::DaySignedView))) {
      nlohmann::json days = nlohmann::json::array();
      // Days count from 0, so "roundDays" holds seven flags and index 6 is the last day of the
      // round.
      for (int d = 0; d < 7; ++d) days.push_back(round->DaySigned(d));
      state["roundDays"] = days;
    }
    state["rewardViewOpen"] = ViewContoller::IsContainView(ENUM_VIEWS::DaySignedRewardView);
    state["cashViewOpen"] = UICashSignView::Instance() != nullptr;
  }
  return state;
}

SignWiring::~SignWiring() {
  m_hooks.RestoreAll();
}
