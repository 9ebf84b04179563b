/*
 * Joins the treasure lottery to the binding guide, the draw hub, the score center's data requests
 * and the automation state. Card, request and state entry share the key "raiders", which the undo
 * steps must repeat exactly. The data request is given both to the hub's card and to the score
 * center, and a data refresh triggers the redraw the hub passes in.
 */
#include "app/wiring/RaidersWiring.h"

#include "activities/raiders/RaidersData.h"
#include "activities/raiders/RaidersHubCard.h"
#include "activities/raiders/RaidersViewaManager.h"
#include "activities/raiders/RaidersViews.h"
#include "activities/rewards/ScoreCenterManager.h"
#include "activities/wheel/DrawMainManager.h"
#include "app/AutomationState.h"
#include "ui/ViewContoller.h"

RaidersWiring::RaidersWiring(const AppServices& /*services*/) {
  RaidersViews::Register();
  m_hooks.Set(&RaidersViewaManager::SetOpenBindGuide, std::function<void()>([] {
    // The view controller is looked up when the guide is asked for; without one the request is
    // dropped.
    if (auto* views = ViewContoller::instance()) views->CreateView(ENUM_VIEWS::RedGuide);
  }));
  // The hub's card opens the screen; the data comes once after login and
  // while the hub is shown.
  DrawMainManager::RegisterCard(
      {"raiders", &RaidersHubCard::Build, &RaidersHubCard::Update,
       [] { RaidersData::SendGetTreasureDataRequest(); }, &RaidersHubCard::BuildPanel,
       [](std::function<void()> redraw) {
         return engine::ScopedConnection(RaidersData::DataRefresh.Connect(std::move(redraw)));
       }});
  ScoreCenterManager::AddGameDataRequest("raiders", [] { RaidersData::SendGetTreasureDataRequest(); });
  m_hooks.Undo([] {
    ScoreCenterManager::RemoveGameDataRequest("raiders");
    DrawMainManager::RemoveCard("raiders");
  });
  AutomationState::Register("raiders", [] {
    const auto& d = RaidersData::GetRaidersData();
    // The number list goes out as the text RunsText makes of it, not as a JSON array.
    return nlohmann::json{{"activityId", d.activityId},
                          {"activityStatus", d.activityStatus},
                          {"taken", d.allPlayersCatchCount},
                          {"limit", d.catchNumberLimit},
                          {"numbers", RaidersData::RunsText(d.numberList)}};
  });
  m_hooks.Undo([] { AutomationState::Unregister("raiders"); });
}

RaidersWiring::~RaidersWiring() {
  m_hooks.RestoreAll();
}
