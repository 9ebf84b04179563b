#include "app/wiring/RaidersWiring.h"

#include "activities/raiders/RaidersData.h"
#include "activities/raiders/RaidersViewaManager.h"
#include "app/AutomationState.h"
#include "ui/ViewContoller.h"

RaidersWiring::RaidersWiring(const AppServices& /*services*/) {
  m_hooks.Set(&RaidersViewaManager::SetOpenBindGuide, std::function<void()>([] {
    if (auto* views = ViewContoller::instance()) views->CreateView(ENUM_VIEWS::RedGuide);
  }));
  AutomationState::Register("raiders", [] {
    const auto& d = RaidersData::GetRaidersData();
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
