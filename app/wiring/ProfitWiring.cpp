/*
 * Registers the dividend views and connects the dividend requests to the view controller:
 * messages, the gain window, the share text and a "bonus data" step in the periodic refresh.
 * JoinPanel is a separate call because it needs the red-packet panel to exist already. State
 * copies the data holder's current fields into JSON.
 */
#include "app/wiring/ProfitWiring.h"

#include "activities/profit/ProfitDataMgr.h"
#include "activities/profit/ProfitRequests.h"
#include "activities/profit/ProfitViews.h"
#include "activities/redpacket/ButtonRedPacket.h"
#include "activities/share/ShareData.h"
#include "config/LocalizeUtil.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ViewContoller.h"

ProfitWiring::ProfitWiring(const AppServices& services) {
  (void)services;
  ProfitViews::RegisterBuilders();
  ProfitRequests::AttachDataHooks();
  m_hooks.Undo([] { (void)ProfitDataMgr::SetHooks({}); });
  m_hooks.Set(&ProfitRequests::SetShowMessage,
              [](const std::string& title, const std::string& text, int font) {
                ViewContoller::ShowMessageUI(title, text, font, "");
              });
  m_hooks.Set(&ProfitRequests::SetShowGain, [](int type) {
    ViewParams params;
    params.Set("type", type).Set("isShowTime", "false");
    // Without a view controller at that moment the gain is not shown, and nothing is kept for
    // later.
    if (auto* c = ViewContoller::instance()) c->CreateView(ENUM_VIEWS::ProfitGain, std::move(params));
  });
  // The share text takes the player's link and invite code from the invitation data.
  m_hooks.Set(&ProfitViews::SetShareSource, [] {
    return std::pair<std::string, std::string>{ShareData::WxShareLink(), ShareData::InviteCode()};
  });
  // The setter also serves to read the list: swapping in an empty one returns the current steps,
  // which go straight back. So the list in place when m_hooks.Set brings in the longer one is the
  // original, not an empty one.
  auto steps = ViewContoller::SetRefreshSteps({});
  ViewContoller::SetRefreshSteps(steps);
  steps.push_back({"bonus data", [] { ProfitRequests::SendGetBonusRequest(); }});
  m_hooks.Set(&ViewContoller::SetRefreshSteps, std::move(steps));
}

ProfitWiring::~ProfitWiring() = default;

void ProfitWiring::JoinPanel(engine::Engine& engine) {
  (void)engine;
  ButtonRedPacket* panel = ButtonRedPacket::instance();
  engine::Button* button = panel ? panel->AddEntry("Entries", "btnProfit", LocalizeUtil::GetText("profit_title")) : nullptr;
  if (button == nullptr) {
    wslog::Warning("[ProfitWiring] No red-packet panel; dividends are not offered.");
    return;
  }
  // The handler looks the panel up at each click instead of keeping the pointer from above, so it
  // does nothing when there is no panel by then.
  button->onClick.ConnectForever([] {
    if (ButtonRedPacket* p = ButtonRedPacket::instance()) p->ShowProfit();
  });
}

nlohmann::json ProfitWiring::State() const {
  const auto& d = ProfitDataMgr::getInstance();
  nlohmann::json pieces = nlohmann::json::object();
  // JSON object keys are strings, so a kind with the value 2 and a count of 5 becomes "2": 5.
  for (const auto& [kind, count] : d.pieceList) pieces[std::to_string(static_cast<int>(kind))] = count;
  nlohmann::json ranking = nlohmann::json::array();
  for (const auto& [rank, item] : d.rankList) ranking.push_back({{"ranking", rank}, {"score", item.score}});
  return {{"point", d.point},
          {"amount", d.amount},
          {"activeProgress", d.activeProgress},
          {"isPointClaimed", d.isPointClaimed},
          {"pieces", pieces},
          {"invitNum", d.invitNum},
          {"ranking", ranking},
          {"myRanking", d.myRanking}};
}
