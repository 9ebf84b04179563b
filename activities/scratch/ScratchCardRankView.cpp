#include "activities/scratch/ScratchCardRankView.h"

#include "activities/scratch/ScratchCardData.h"
#include "activities/scratch/ScratchRankCell.h"
#include "config/LocalizeUtil.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/DataManager.h"
#include "net/NCommonHelper.h"
#include "ui/UiKit.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"

engine::GameObject& ScratchCardRankView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "ScratchCardRankView");
  uikit::Dim(root);
  engine::GameObject& card = redlook::RedCard(root, "Panel", {660, 1140});
  auto& view = root.AddComponent<ScratchCardRankView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 40, {600, 60}, {0, 525}, redlook::kGold, true);
  view.labCountdown = &uikit::Label(card, "labCountdown", "", 24, {600, 36}, {0, 478}, redlook::kCream);
  engine::GameObject& tabs = card.AddChild("Tabs");
  tabs.Transform().SetSize({520, 70});
  tabs.Transform().anchoredPosition = {0, 422};
  const auto tab = [&](const char* name, const char* key, float x, int type) {
    engine::Button& b = uikit::MakeButton(tabs, name, LocalizeUtil::GetText(key), {250, 70}, {x, 0}, redlook::kDeepRed);
    b.onClick.ConnectForever([v = &view, type] { v->ShowType(type); });
    return &b.GetGameObject();
  };
  view.tabToday = tab("tabToday", "scratch_rank_today", -130, RANKINGTYPE_SCRATCH_TODAY);
  view.tabYesterday = tab("tabYesterday", "scratch_rank_yesterday", 130, RANKINGTYPE_SCRATCH_YESTODAY);
  engine::GameObject& list = card.AddChild("List");
  list.Transform().SetSize({ScratchRankCell::kWidth, kRows * (ScratchRankCell::kHeight + 6)});
  list.Transform().anchoredPosition = {0, -42};
  for (int i = 0; i < kRows; ++i) {
    engine::GameObject& row = ScratchRankCell::Build(list, "Row" + std::to_string(i));
    row.Transform().anchoredPosition = {0, (kRows / 2 - 0.5f - i) * (ScratchRankCell::kHeight + 6)};
    view.rows.push_back(row.GetComponent<ScratchRankCell>());
  }
  view.labEmpty = &uikit::Label(list, "labEmpty", LocalizeUtil::GetText("scratch_rank_empty"), 28, {560, 60}, {0, 0},
                                redlook::kCream);
  view.labOwn = &uikit::Label(card, "labOwn", "", 26, {600, 50}, {0, -490}, redlook::kGold, true);
  engine::Button& rule = uikit::MakeButton(card, "btnRule", LocalizeUtil::GetText("scratch_rules"), {160, 60},
                                           {220, -535});
  rule.onClick.ConnectForever([] {
    if (auto* c = ViewContoller::instance()) c->CreateView(ENUM_VIEWS::ScratchWidthdrwalRule);
  });
  uikit::CloseButton(card).onClick.ConnectForever([v = &view] { v->OnCloseClick(); });
  return root;
}

void ScratchCardRankView::RegisterBuilder() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::ScratchCardRankView, [](engine::GameObject& p) { return &Build(p); });
}

void ScratchCardRankView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  m_refresh = ScratchCardData::RankRefresh.Connect([this](int t) {
    if (t == type) RefreshView();
  });
  m_remain = wsnet::DataManager::GetNextDayRemainSeconds().value_or(0);
  ShowType(RANKINGTYPE_SCRATCH_TODAY);
}

void ScratchCardRankView::ShowType(int newType) {
  type = newType;
  // The selected tab is drawn last, over the other.
  engine::GameObject* selected = type == RANKINGTYPE_SCRATCH_TODAY ? tabToday : tabYesterday;
  engine::GameObject* other = selected == tabToday ? tabYesterday : tabToday;
  other->SetSiblingIndex(0);
  if (auto* i = selected->GetComponent<engine::Image>()) i->color = redlook::kGold;
  if (auto* i = other->GetComponent<engine::Image>()) i->color = redlook::kDeepRed;
  RefreshView();
  ScratchCardData::SendGetRankingRequest(type, 0, 49, true);
}

void ScratchCardRankView::RefreshView() {
  const auto& items = ScratchCardData::GetScratchRankData(type);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i]->GetGameObject().SetActive(i < items.size());
    if (i < items.size()) rows[i]->Show(items[i]);
  }
  labEmpty->GetGameObject().SetActive(items.empty());
  int place = ScratchCardData::GetMyRanking(type);
  if (place == 0) place = 999;
  labOwn->SetText(LocalizeUtil::GetText(
      "scratch_rank_own", {std::to_string(place), std::to_string(ScratchCardData::GetMyScore(type)),
                           ScratchCardData::GetRewardString(place)}));
  Tick();
}

void ScratchCardRankView::Tick() {
  labCountdown->SetText(LocalizeUtil::GetText("scratch_rank_ends", wsnet::NCommonHelper::ConvertToTime(m_remain, 0)));
}

void ScratchCardRankView::Update() {
  engine::Engine* engine = GetEngine();
  m_second += engine ? engine->GetClock().DeltaTime() : 0.0f;
  if (m_second < 1.0f) return;
  m_second -= 1.0f;
  if (--m_remain < 0) m_remain = wsnet::DataManager::GetNextDayRemainSeconds().value_or(0);
  Tick();
}

void ScratchCardRankView::CloseView() {
  UIBaseView::CloseView();
  ViewContoller::RefreshView(ENUM_VIEWS::ScratchCardMain);
}
