/*
 * Adds the scratch cards to the red-packet panel and connects ScratchCardData to the user
 * interface: a card reply opens the card view, a money gain shows the tip. Two requests join the
 * periodic refresh, and the automation state gets a "scratch" entry. The panel must be built
 * before this is constructed, since the entry button is added to it first. Hooks, refresh steps
 * and the state entry are taken back through m_hooks.
 */
#include "app/wiring/ScratchWiring.h"

#include "activities/scratch/ScratchCardData.h"
#include "activities/scratch/ScratchCardMain.h"
#include "activities/scratch/ScratchCardView.h"
#include "activities/scratch/ScratchViews.h"
#include "activities/redpacket/ButtonRedPacket.h"
#include "app/AutomationState.h"
#include "config/LocalizeUtil.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ViewContoller.h"
#include "ui/kit/MoneyPopTip.h"

namespace {

// The scratch entry in the red-packet panel's row of activities.
void AddEntry() {
  ButtonRedPacket* panel = ButtonRedPacket::instance();
  engine::Button* entry = panel ? panel->AddEntry("Entries", "btnScratch", LocalizeUtil::GetText("scratch_entry")) : nullptr;
  // Reached both when there is no panel and when the panel gives no button back; the rest of the
  // wiring goes on either way.
  if (entry == nullptr) {
    wslog::Warning("[ScratchWiring] No red-packet panel; the scratch cards have no entry.");
    return;
  }
  entry->onClick.ConnectForever([] {
    if (ButtonRedPacket* p = ButtonRedPacket::instance()) p->ShowScratchCard();
  });
}

}  // namespace

ScratchWiring::ScratchWiring(const AppServices& /*services*/) {
  AddEntry();
  ScratchViews::Register();

  m_hooks.Set(&ScratchCardData::SetShowCard, std::function<void(const wsnet::ReplyDict&)>([](const wsnet::ReplyDict& p) {
    auto* views = ViewContoller::instance();
    if (!views) return;
    ViewParams params;
    // Copies four numbers from the reply into the view's parameters, with 0 for each one missing:
    // a reply holding only cate 2 and scratchId 7 opens the view with count 0 and type 0.
    for (const char* key : {"cate", "count", "type", "scratchId"})
      params.Set(key, static_cast<long long>(p.Long(key).value_or(0)));
    views->CreateView(ENUM_VIEWS::ScratchCardView, params);
  }));
  m_hooks.Set(&ScratchCardData::SetShowMoneyTip, std::function<void(float)>([](float yuan) {
    MoneyPopTip::ShowAddAmount(yuan);
  }));

  // The periodic refresh also asks for the scratch data and its withdrawals.
  auto steps = ViewContoller::SetRefreshSteps({});
  // Fetching the steps has left the controller with an empty list until the extended one is set
  // below. This copy, taken before the two additions, is what the undo step puts back.
  const auto previous = steps;
  steps.push_back({"scratch data", [] { ScratchCardData::SendGetScratchDataRequest(); }});
  steps.push_back({"scratch records", [] { ScratchCardData::SendExchangeRecordScratchMoneyRequest(); }});
  ViewContoller::SetRefreshSteps(std::move(steps));
  // Puts back the whole saved list rather than removing two steps, so steps added after this by
  // other code must be undone before this runs, or they are lost with it.
  m_hooks.Undo([previous] { ViewContoller::SetRefreshSteps(previous); });

  AutomationState::Register("scratch", [] {
    // One element for each section, with its cards nested inside: a section with two card types, 3
    // and 0 left, gives one round whose "cards" array has two entries.
    nlohmann::json rounds = nlohmann::json::array();
    for (const auto& s : ScratchCardData::GetSections()) {
      nlohmann::json cards = nlohmann::json::array();
      for (const auto& c : s.cardCountList) cards.push_back({{"type", c.mType}, {"left", c.leftCount}});
      rounds.push_back({{"scratchId", s.scratchId}, {"beginHour", s.beginHour}, {"running", s.IsOnDoing()},
                        {"cards", cards}});
    }
    nlohmann::json records = nlohmann::json::array();
    for (const auto& r : ScratchCardData::GetRecordItems())
      records.push_back({{"time", r.time}, {"amount", r.amount}, {"resultCode", r.resultCode}});
    // Only today's ranking is reported, here as a list and below as the player's own place from
    // the same ranking type.
    nlohmann::json today = nlohmann::json::array();
    for (const auto& r : ScratchCardData::GetScratchRankData(RANKINGTYPE_SCRATCH_TODAY))
      today.push_back({{"place", r.rankIndex}, {"name", r.rankName}, {"firecrackers", r.firecracker}});
    return nlohmann::json{{"enabled", ScratchCardData::GetScratchEnabled()},
                          {"cash", ScratchCardData::GetMoneyAmount()},
                          {"currentRound", ScratchCardData::GetCurScratchID()},
                          {"cardLocked", ScratchCardData::IsCardLocked()},
                          {"rounds", rounds},
                          {"records", records},
                          {"rankingToday", today},
                          {"myRankingToday", ScratchCardData::GetMyRanking(RANKINGTYPE_SCRATCH_TODAY)}};
  });
  m_hooks.Undo([] { AutomationState::Unregister("scratch"); });
}

ScratchWiring::~ScratchWiring() {
  m_hooks.RestoreAll();
}
