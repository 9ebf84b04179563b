#include "activities/raiders/RaidersHistoryManager.h"

#include "activities/raiders/RaidersData.h"
#include "activities/raiders/RaidersLotteryResultManager.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"

namespace {

constexpr float kRowHeight = 90.0f;
constexpr std::size_t kMaxRows = 9;

}  // namespace

void RaidersHistoryItem::UpdateItem(const RaidersSettlepreModule& r) {
  record = r;
  labId->SetText(r.displayActivityId);
  labTime->SetText(LocalizeUtil::GetText(
      "raid_time", RaidersData::ClockPart(r.firstCatchTime) + "-" + RaidersData::ClockPart(r.endTime)));
  labNumber->SetText(LocalizeUtil::GetText("raid_winning_fmt", static_cast<long long>(r.catchNumber)));
  labButton->SetText(LocalizeUtil::GetText("raid_details"));
}

RaidersHistoryManager& RaidersHistoryManager::Build(engine::GameObject& parent,
                                                    RaidersDetailManager& details) {
  engine::GameObject& root = uikit::Stretched(parent, "RaidersHistory");
  uikit::Dim(root);
  engine::GameObject& panel = uikit::Panel(root, "Panel", {640, 1080});
  auto& m = root.AddComponent<RaidersHistoryManager>();
  m.details = &details;
  m.labTitle = &uikit::Label(panel, "Title", "", 40, {560, 56}, {0, 480}, uikit::kInk, true);
  engine::Button& mine = uikit::MakeButton(panel, "TabMine", "", {240, 70}, {-130, 400}, uikit::kInk);
  engine::Button& recent = uikit::MakeButton(panel, "TabRecently", "", {240, 70}, {130, 400}, uikit::kInk);
  m.labMine = mine.GetGameObject().Find("Label")->GetComponent<engine::Text>();
  m.labRecently = recent.GetGameObject().Find("Label")->GetComponent<engine::Text>();
  m.markMine = &uikit::Panel(panel, "MarkMine", {240, 8}, {-130, 358}, uikit::kAccent, 4);
  m.markRecently = &uikit::Panel(panel, "MarkRecently", {240, 8}, {130, 358}, uikit::kAccent, 4);
  mine.onClick.ConnectForever([&m] { m.MyEvents(); });
  recent.onClick.ConnectForever([&m] { m.RecentEvents(); });
  m.content = &panel.AddChild("Content");
  m.content->Transform().SetSize({600, kRowHeight * kMaxRows});
  m.content->Transform().anchoredPosition = {0, 330 - kRowHeight * kMaxRows / 2};
  uikit::CloseButton(panel).onClick.ConnectForever([&root] { root.SetActive(false); });
  s_instance = &m;
  root.SetActive(false);
  return m;
}

void RaidersHistoryManager::OnEnable() {
  if (!content) return;  // still being built
  s_instance = this;
  if (labTitle) labTitle->SetText(LocalizeUtil::GetText("raid_history"));
  if (labMine) labMine->SetText(LocalizeUtil::GetText("raid_mine"));
  if (labRecently) labRecently->SetText(LocalizeUtil::GetText("raid_recently"));
  m_connections.clear();
  m_connections.emplace_back(RaidersData::MyHistoryRefresh.Connect([this] {
    if (m_own) UpdateMyList();
  }));
  m_connections.emplace_back(RaidersData::AllHistoryRefresh.Connect([this] {
    if (!m_own) UpdateRecentList();
  }));
  m_own = true;
  markMine->SetActive(true);
  markRecently->SetActive(false);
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
  markMine->SetActive(true);
  markRecently->SetActive(false);
  UpdateMyList();
}

void RaidersHistoryManager::RecentEvents() {
  if (!m_own) return;
  m_own = false;
  markMine->SetActive(false);
  markRecently->SetActive(true);
  UpdateRecentList();
}

void RaidersHistoryManager::UpdateMyList() {
  ShowList(RaidersData::GetMyHistoryData());
}

void RaidersHistoryManager::UpdateRecentList() {
  ShowList(RaidersData::GetAllPlayerHistoryData());
}

void RaidersHistoryManager::ShowList(const std::vector<RaidersSettlepreModule>& list) {
  for (auto& r : rows) r.root->SetActive(false);
  for (std::size_t i = 0; i < list.size() && i < kMaxRows; ++i) {
    while (rows.size() <= i) {
      RaidersHistoryItem row;
      row.root = &uikit::Panel(*content, "Row" + std::to_string(rows.size()), {600, kRowHeight - 10}, {0, 0},
                               engine::Color{0.95f, 0.96f, 0.98f, 1.0f}, 12);
      row.labId = &uikit::Label(*row.root, "Id", "", 30, {80, 60}, {-250, 0}, uikit::kAccent, true);
      row.labTime = &uikit::Label(*row.root, "Time", "", 22, {300, 34}, {-50, 16});
      row.labNumber = &uikit::Label(*row.root, "Number", "", 22, {300, 34}, {-50, -18}, uikit::kGreen);
      engine::Button& b = uikit::MakeButton(*row.root, "BtnDetails", "", {150, 60}, {210, 0}, uikit::kInk);
      row.labButton = b.GetGameObject().Find("Label")->GetComponent<engine::Text>();
      const std::size_t index = rows.size();
      b.onClick.ConnectForever([this, index] {
        if (details && index < rows.size()) details->OpenDetailView(rows[index].record);
      });
      rows.push_back(row);
    }
    auto& row = rows[i];
    row.root->SetActive(true);
    row.root->Transform().localScale = {1, 1};
    row.root->Transform().anchoredPosition = {0, kRowHeight * kMaxRows / 2 - kRowHeight * (i + 0.5f)};
    row.UpdateItem(list[i]);
  }
}
