#include "app/wiring/SignWiring.h"

#include "activities/redpacket/ButtonRedPacket.h"
#include "activities/sign/CashSignData.h"
#include "activities/sign/DaySignViews.h"
#include "activities/sign/SignData.h"
#include "activities/sign/UILoginReward.h"
#include "net/DataManager.h"
#include "engine/scene/GameObject.h"
#include "ui/ViewContoller.h"

SignWiring::SignWiring(const AppServices& /*services*/) {
  UILoginReward::Register();
  DaySignViews::Register();
  // The panel's sign marker and its entry follow the seven-day round.
  ButtonRedPacket::SetSignedToday([] { return wsnet::DataManager::IsTodaySigned(); });
  ButtonRedPacket::SetCurSignDay([] { return wsnet::DataManager::GetCurSignDay(); });
  m_hooks.Undo([] {
    ButtonRedPacket::SetSignedToday({});
    ButtonRedPacket::SetCurSignDay({});
  });
  m_hooks.Undo([] {
    SignData::Instance().Clear();
    CashSignData::Instance().Clear();
  });
}

void SignWiring::JoinRefresh() {
  auto steps = ViewContoller::SetRefreshSteps({});
  ViewContoller::SetRefreshSteps(steps);
  steps.push_back({"sign data", [] { SignData::Instance().SendSignDataRequest(true); }});
  steps.push_back({"cash-sign data", [] { CashSignData::Instance().SendSignDataRequest(); }});
  m_hooks.Set(&ViewContoller::SetRefreshSteps, std::move(steps));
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
  state["signMarker"] = panel && panel->signTip && panel->signTip->ActiveSelf();
  if (ViewContoller* views = ViewContoller::instance()) {
    if (auto* round = dynamic_cast<UIDaySignView*>(views->GetView(ENUM_VIEWS::DaySignedView))) {
      nlohmann::json days = nlohmann::json::array();
      for (int d = 0; d < 7; ++d) days.push_back(round->DaySigned(d));
      state["roundDays"] = days;
    }
    state["rewardViewOpen"] = ViewContoller::IsContainView(ENUM_VIEWS::DaySignedRewardView);
  }
  return state;
}

SignWiring::~SignWiring() {
  m_hooks.RestoreAll();
}
