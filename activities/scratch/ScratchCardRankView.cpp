/*
 * Shows one of two rankings at a time, today's or yesterday's, with the player's own line and a
 * countdown to the next day. Awake binds the template and builds a fixed set of rows, which later
 * refreshes fill or hide. ShowType selects the ranking, draws what ScratchCardData already holds
 * and requests a newer copy; the reply arrives as RankRefresh and leads back to RefreshView. The
 * member type ties these steps together, since both the drawing and the event filter go by it.
 */
#include "activities/scratch/ScratchCardRankView.h"

#include "activities/scratch/ScratchCardData.h"
#include "activities/scratch/ScratchRankCell.h"
#include "config/LocalizeUtil.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/DataManager.h"
#include "net/NCommonHelper.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"

// The row component is registered along with the view because MakeRows looks for it on each row it
// instantiates.
void ScratchCardRankView::Register() {
  engine::TemplateRegistry::Register<ScratchCardRankView>("ScratchCardRankView");
  engine::TemplateRegistry::Register<ScratchRankCell>("ScratchRankCell");
  ViewContoller::RegisterTemplateView(ENUM_VIEWS::ScratchCardRankView);
}

void ScratchCardRankView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  labCountdown = bind.Text("Panel/labCountdown");
  labEmpty = bind.Text("Panel/labEmpty");
  labOwn = bind.Text("Panel/labOwn");
  tabToday = bind.Object("Panel/Tabs/tabToday");
  tabYesterday = bind.Object("Panel/Tabs/tabYesterday");
  bind.Click("Panel/Tabs/tabToday", [this] { ShowType(RANKINGTYPE_SCRATCH_TODAY); });
  bind.Click("Panel/Tabs/tabYesterday", [this] { ShowType(RANKINGTYPE_SCRATCH_YESTODAY); });
  bind.Click("Panel/btnRule", [] {
    if (auto* c = ViewContoller::instance()) c->CreateView(ENUM_VIEWS::ScratchWidthdrwalRule);
  });
  bind.Click("Panel/Close", [this] { OnCloseClick(); });
  redlook::SetButtonText(tabToday, LocalizeUtil::GetText("scratch_rank_today"));
  redlook::SetButtonText(tabYesterday, LocalizeUtil::GetText("scratch_rank_yesterday"));
  redlook::SetButtonText(bind.Object("Panel/btnRule"), LocalizeUtil::GetText("scratch_rules"));
  if (labEmpty) labEmpty->SetText(LocalizeUtil::GetText("scratch_rank_empty"));
  MakeRows(bind.Object("Panel/List"));
}

// Builds up to kRows cells under the list and stores only complete ones, so RefreshView can use
// each entry of rows without a null check. Without a list, rows stays empty and the rest of the
// view still works.
void ScratchCardRankView::MakeRows(engine::GameObject* list) {
  if (list == nullptr) return;
  // Rows hang from the top of the list, one step apart.
  const float top = list->Transform().Size().y / 2;
  for (int i = 0; i < kRows; ++i) {
    engine::GameObject* object = ViewContoller::InstantiateTemplate(ScratchRankCell::kTemplatePath, *list);
    ScratchRankCell* cell = object ? object->GetComponent<ScratchRankCell>() : nullptr;
    // The first failure ends the loop, since the other rows would come from the same template. An
    // object without the cell component is destroyed so that no unfilled row stays in the list.
    if (cell == nullptr) {
      wslog::Error("[ScratchCardRankView] No ranking row from ", ScratchRankCell::kTemplatePath,
                   "; the list stays short.");
      if (object) object->Destroy();
      return;
    }
    object->SetName("Row" + std::to_string(i));
    // Positions are centres, hence the half step: in a list 840 high, top is 420, row 0 sits at
    // 378, row 1 at 294 and row 9 at -378.
    object->Transform().anchoredPosition = {0, top - kRowStep / 2 - static_cast<float>(i) * kRowStep};
    rows.push_back(cell);
  }
}

void ScratchCardRankView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  // Replies for the other ranking are ignored here; it is drawn from the stored data when its tab
  // is chosen.
  m_refresh = ScratchCardData::RankRefresh.Connect([this](int t) {
    if (t == type) RefreshView();
  });
  // Without a known time the countdown starts at 0, and Update asks again when it steps below
  // that.
  m_remain = wsnet::DataManager::GetNextDayRemainSeconds().value_or(0);
  ShowType(RANKINGTYPE_SCRATCH_TODAY);
}

void ScratchCardRankView::ShowType(int newType) {
  // Set before the refresh and the request, because RefreshView reads it and the RankRefresh
  // handler compares the reply's type with it.
  type = newType;
  if (tabToday != nullptr && tabYesterday != nullptr) {
    // The selected tab is drawn last, over the other.
    engine::GameObject* selected = type == RANKINGTYPE_SCRATCH_TODAY ? tabToday : tabYesterday;
    engine::GameObject* other = selected == tabToday ? tabYesterday : tabToday;
    other->SetSiblingIndex(0);
    if (auto* i = selected->GetComponent<engine::Image>()) i->color = redlook::kGold;
    if (auto* i = other->GetComponent<engine::Image>()) i->color = redlook::kDeepRed;
  }
  RefreshView();
  ScratchCardData::SendGetRankingRequest(type, 0, 49, true);
}

void ScratchCardRankView::RefreshView() {
  const auto& items = ScratchCardData::GetScratchRankData(type);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Rows beyond the data are hidden, and entries beyond the rows are not shown: with 10 rows and
    // 50 entries the first 10 appear.
    rows[i]->GetGameObject().SetActive(i < items.size());
    if (i < items.size()) rows[i]->Show(items[i]);
  }
  if (labEmpty) labEmpty->GetGameObject().SetActive(items.empty());
  int place = ScratchCardData::GetMyRanking(type);
  // Place 0 stands for no place and is shown as 999; the same number goes into the reward lookup
  // below.
  if (place == 0) place = 999;
  if (labOwn)
    labOwn->SetText(LocalizeUtil::GetText(
      "scratch_rank_own", {std::to_string(place), std::to_string(ScratchCardData::GetMyScore(type)),
                           ScratchCardData::GetRewardString(place)}));
  Tick();
}

void ScratchCardRankView::Tick() {
  if (labCountdown) labCountdown->SetText(LocalizeUtil::GetText("scratch_rank_ends", wsnet::NCommonHelper::ConvertToTime(m_remain, 0)));
}

void ScratchCardRankView::Update() {
  engine::Engine* engine = GetEngine();
  m_second += engine ? engine->GetClock().DeltaTime() : 0.0f;
  if (m_second < 1.0f) return;
  m_second -= 1.0f;
  // Reads the time anew after zero, so the countdown carries on into the next day.
  if (--m_remain < 0) m_remain = wsnet::DataManager::GetNextDayRemainSeconds().value_or(0);
  Tick();
}

void ScratchCardRankView::CloseView() {
  UIBaseView::CloseView();
  ViewContoller::RefreshView(ENUM_VIEWS::ScratchCardMain);
}
