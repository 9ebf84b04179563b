/*
 * Shows past lottery terms in two tabs that share one set of rows. Enabling the panel subscribes
 * to the two history events and then sends both requests. Each reply lands in RaidersData, and the
 * event redraws the list only if its tab is the one selected. Rows are created on demand, then
 * hidden and refilled, and a row's button hands its record to the details window.
 */
#include "activities/raiders/RaidersHistoryManager.h"

#include "activities/raiders/RaidersData.h"
#include "activities/raiders/RaidersLotteryResultManager.h"
#include "config/LocalizeUtil.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

namespace {

constexpr std::size_t kMaxRows = 9;  // rows the panel shows

}  // namespace

void RaidersHistoryItem::Awake() {
  ViewBinder bind(*this, m_missing);
  labId = bind.Text("Id");
  labTime = bind.Text("Time");
  labNumber = bind.Text("Number");
  button = bind.Get<engine::Button>("BtnDetails");
  labButton = bind.Text("BtnDetails/Label");
}

// Keeps a copy of the record, because the button opens the details from it later, when the list in
// RaidersData may have been replaced.
void RaidersHistoryItem::UpdateItem(const RaidersSettlepreModule& r) {
  record = r;
  if (labId) labId->SetText(r.displayActivityId);
  if (labTime)
    labTime->SetText(LocalizeUtil::GetText(
        "raid_time", RaidersData::ClockPart(r.firstCatchTime) + "-" + RaidersData::ClockPart(r.endTime)));
  if (labNumber)
    labNumber->SetText(LocalizeUtil::GetText("raid_winning_fmt", static_cast<long long>(r.catchNumber)));
  if (labButton) labButton->SetText(LocalizeUtil::GetText("raid_details"));
}

void RaidersHistoryManager::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/Title");
  labMine = bind.Text("Panel/TabMine/Label");
  labRecently = bind.Text("Panel/TabRecently/Label");
  bind.Click("Panel/TabMine", [this] { MyEvents(); });
  bind.Click("Panel/TabRecently", [this] { RecentEvents(); });
  markMine = bind.Object("Panel/MarkMine");
  markRecently = bind.Object("Panel/MarkRecently");
  content = bind.Object("Panel/Content");
  // The row the template shows for the picture; the real rows are made from the row template.
  if (engine::GameObject* sample = content ? content->Find("Row") : nullptr) sample->Destroy();
  bind.Click("Panel/Close", [this] { GetGameObject().SetActive(false); });
  s_instance = this;
}

void RaidersHistoryManager::OnDestroy() {
  // Clears the pointer only if it is still this panel, so destroying an older panel does not
  // unregister a newer one.
  if (s_instance == this) s_instance = nullptr;
}

void RaidersHistoryManager::OnEnable() {
  s_instance = this;
  if (labTitle) labTitle->SetText(LocalizeUtil::GetText("raid_history"));
  if (labMine) labMine->SetText(LocalizeUtil::GetText("raid_mine"));
  if (labRecently) labRecently->SetText(LocalizeUtil::GetText("raid_recently"));
  // Dropped before connecting again, so a repeated enable does not leave two handlers for one
  // event.
  m_connections.clear();
  // Connected before the requests go out, so no reply can arrive unheard. A reply for the other
  // tab is not drawn now; switching tabs reads it from RaidersData.
  m_connections.emplace_back(RaidersData::MyHistoryRefresh.Connect([this] {
    if (m_own) UpdateMyList();
  }));
  m_connections.emplace_back(RaidersData::AllHistoryRefresh.Connect([this] {
    if (!m_own) UpdateRecentList();
  }));
  // Every opening starts on the player's own tab with an empty list, so rows from the last visit
  // do not show while the replies are under way.
  m_own = true;
  ShowTab();
  ShowList({});
  RaidersData::SendGetPreCatchRequest();
  RaidersData::SendGetCatchWinRecordRequest(false);
}

void RaidersHistoryManager::OnDisable() {
  m_connections.clear();
}

void RaidersHistoryManager::MyEvents() {
  if (m_own) return;
  m_own = true;
  ShowTab();
  UpdateMyList();
}

void RaidersHistoryManager::RecentEvents() {
  if (!m_own) return;
  m_own = false;
  ShowTab();
  UpdateRecentList();
}

void RaidersHistoryManager::UpdateMyList() {
  ShowList(RaidersData::GetMyHistoryData());
}

void RaidersHistoryManager::UpdateRecentList() {
  ShowList(RaidersData::GetAllPlayerHistoryData());
}

void RaidersHistoryManager::ShowTab() {
  if (markMine) markMine->SetActive(m_own);
  if (markRecently) markRecently->SetActive(!m_own);
}

// Hides all rows, then shows and refills the first ones, up to kMaxRows; later entries are left
// out.
void RaidersHistoryManager::ShowList(const std::vector<RaidersSettlepreModule>& list) {
  for (RaidersHistoryItem* r : rows) r->GetGameObject().SetActive(false);
  if (content == nullptr) return;
  for (std::size_t i = 0; i < list.size() && i < kMaxRows; ++i) {
    // Makes a row only when none exists at this index yet, so a shorter list later reuses what is
    // there.
    while (rows.size() <= i) {
      engine::GameObject* object =
          ViewContoller::InstantiateTemplate(RaidersHistoryItem::kTemplatePath, *content);
      auto* row = object ? object->GetComponent<RaidersHistoryItem>() : nullptr;
      if (row == nullptr) {
        wslog::Error("[RaidersHistoryManager] No history row: ", RaidersHistoryItem::kTemplatePath,
                     " does not load.");
        if (object) object->Destroy();
        // Gives up on the rest of the list; rows already filled in this pass stay visible.
        return;
      }
      object->SetName("Row" + std::to_string(rows.size()));
      if (row->button)
        row->button->onClick.ConnectForever([this, row] {
          // The details window and the record are looked up at the click, so details may be set
          // after the row is made and a reused row opens what it currently shows.
          if (details) details->OpenDetailView(row->record);
        });
      // Added only once its component is found, so the loops over rows need no null check.
      rows.push_back(row);
    }
    rows[i]->GetGameObject().SetActive(true);
    rows[i]->UpdateItem(list[i]);
  }
}
