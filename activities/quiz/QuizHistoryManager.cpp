#include "activities/quiz/QuizHistoryManager.h"

#include "activities/quiz/QuizData.h"
#include "activities/quiz/QuizText.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/RedPacketLanguage.h"
#include "ui/UiKit.h"

namespace {

constexpr float kRowHeight = 64.0f;
constexpr std::size_t kMaxRows = 12;  // rows the panel shows

std::string T(const char* key) {
  return quiztext::Plain(LocalizeUtil::GetText(key));
}

// The panel with its title, totals, column heads and an empty content area.
engine::GameObject& Frame(engine::GameObject& parent, const char* name, engine::Text*& title,
                          engine::Text*& total, engine::Text*& winners, engine::Text*& colNumber,
                          engine::Text*& colThird, engine::GameObject*& content) {
  engine::GameObject& root = uikit::Stretched(parent, name);
  uikit::Dim(root);
  engine::GameObject& panel = uikit::Panel(root, "Panel", {640, 1080});
  title = &uikit::Label(panel, "Title", "", 40, {560, 56}, {0, 480}, uikit::kInk, true);
  total = &uikit::Label(panel, "Total", "", 28, {280, 44}, {-140, 415}, uikit::kAccent);
  winners = &uikit::Label(panel, "Winners", "", 28, {280, 44}, {140, 415}, uikit::kInk);
  uikit::Label(panel, "ColTerm", "#", 24, {120, 40}, {-220, 360}, uikit::kMutedInk);
  colNumber = &uikit::Label(panel, "ColNumber", "", 24, {200, 40}, {-40, 360}, uikit::kMutedInk);
  colThird = &uikit::Label(panel, "ColThird", "", 24, {220, 40}, {180, 360}, uikit::kMutedInk);
  content = &panel.AddChild("Content");
  content->Transform().SetSize({600, kRowHeight * kMaxRows});
  content->Transform().anchoredPosition = {0, 330 - kRowHeight * kMaxRows / 2};
  uikit::CloseButton(panel).onClick.ConnectForever([&root] { root.SetActive(false); });
  root.SetActive(false);
  return root;
}

QuizHistoryItem& Row(std::vector<QuizHistoryItem>& rows, engine::GameObject& content, std::size_t index) {
  while (rows.size() <= index) {
    QuizHistoryItem row;
    row.root = &content.AddChild("Row" + std::to_string(rows.size()));
    row.root->Transform().SetSize({600, kRowHeight});
    row.term = &uikit::Label(*row.root, "Term", "", 26, {120, 48}, {-220, 0});
    row.number = &uikit::Label(*row.root, "Number", "", 30, {200, 48}, {-40, 0}, uikit::kGreen, true);
    row.third = &uikit::Label(*row.root, "Third", "", 26, {220, 48}, {180, 0});
    rows.push_back(row);
  }
  QuizHistoryItem& row = rows[index];
  row.root->SetActive(true);
  row.root->Transform().localScale = {1, 1};
  row.root->Transform().anchoredPosition = {0, kRowHeight * kMaxRows / 2 - kRowHeight * (index + 0.5f)};
  return row;
}

void HideRows(std::vector<QuizHistoryItem>& rows) {
  for (auto& r : rows) r.root->SetActive(false);
}

}  // namespace

QuizHistoryManager& QuizHistoryManager::Build(engine::GameObject& parent) {
  engine::Text *title, *total, *winners, *colNumber, *colUser;
  engine::GameObject* content;
  engine::GameObject& root = Frame(parent, "QuizHistory", title, total, winners, colNumber, colUser, content);
  auto& m = root.AddComponent<QuizHistoryManager>();
  m.labTitle = title, m.labTotal = total, m.labWinners = winners, m.labColNumber = colNumber,
  m.labColUser = colUser, m.content = content;
  s_instance = &m;
  return m;
}

void QuizHistoryManager::OnEnable() {
  if (!content) return;  // still being built
  s_instance = this;
  m_refresh = QuizData::HistoryRefresh.Connect([this](bool isSelf) {
    if (!isSelf && m_updating) UpdateList();
  });
  UpdateList();
  m_updating = true;
  QuizData::SendGetHistoryRequest(false);
}

void QuizHistoryManager::OnDisable() {
  m_updating = false;
  m_refresh.Disconnect();
}

void QuizHistoryManager::UpdateList() {
  const auto& h = QuizData::GetHistoryData();
  if (labTitle) labTitle->SetText(T("quiz_history"));
  if (labColNumber) labColNumber->SetText(T("quiz_winning_number"));
  if (labColUser) labColUser->SetText(T("quiz_winning_user"));
  if (labTotal)
    labTotal->SetText(quiztext::Plain(LocalizeUtil::GetText(
        "quiz_total_bonus", wsnet::RedPacketLanguage::GetMoneToTenThousand(h.totalPrize))));
  if (labWinners)
    labWinners->SetText(
        quiztext::Plain(LocalizeUtil::GetText("quiz_winners", static_cast<long long>(h.totalRecordCount))));
  HideRows(rows);
  for (std::size_t i = 0; i < h.recordList.size() && i < kMaxRows; ++i) {
    const auto& r = h.recordList[i];
    QuizHistoryItem& row = Row(rows, *content, i);
    row.term->SetText(std::to_string(r.activityId));
    row.number->SetText(std::to_string(r.guessNumber));
    row.third->SetText(r.nickname);
  }
}

QuizMyHistoryManager& QuizMyHistoryManager::Build(engine::GameObject& parent) {
  engine::Text *title, *total, *winners, *colNumber, *colBonus;
  engine::GameObject* content;
  engine::GameObject& root =
      Frame(parent, "QuizMyHistory", title, total, winners, colNumber, colBonus, content);
  auto& m = root.AddComponent<QuizMyHistoryManager>();
  m.labTitle = title, m.labTotal = total, m.labWinners = winners, m.labColNumber = colNumber,
  m.labColBonus = colBonus, m.content = content;
  engine::GameObject& panel = *root.Find("Panel");
  m.emptyPanel = &panel.AddChild("Empty");
  m.emptyPanel->Transform().SetSize({560, 200});
  m.labEmpty = &uikit::Label(*m.emptyPanel, "Text", "", 30, {560, 60}, {0, 0}, uikit::kMutedInk);
  m.emptyPanel->SetActive(false);
  content->SetActive(false);
  s_instance = &m;
  return m;
}

void QuizMyHistoryManager::OnEnable() {
  if (!emptyPanel) return;  // still being built
  s_instance = this;
  m_refresh = QuizData::HistoryRefresh.Connect([this](bool isSelf) {
    if (isSelf) UpdateList();
  });
  UpdateList();
  QuizData::SendGetHistoryRequest(true);
}

void QuizMyHistoryManager::OnDisable() {
  m_refresh.Disconnect();
}

void QuizMyHistoryManager::UpdateList() {
  const auto& h = QuizData::GetMyHistoryData();
  if (labTitle) labTitle->SetText(T("quiz_my_bonus"));
  if (labColNumber) labColNumber->SetText(T("quiz_winning_number"));
  if (labColBonus) labColBonus->SetText(T("quiz_bonus"));
  if (labEmpty) labEmpty->SetText(T("quiz_no_wins"));
  if (labTotal)
    labTotal->SetText(quiztext::Plain(LocalizeUtil::GetText(
        "quiz_total_bonus", wsnet::RedPacketLanguage::GetMoneToTenThousand(h.totalPrize))));
  if (labWinners)
    labWinners->SetText(
        quiztext::Plain(LocalizeUtil::GetText("quiz_winners", static_cast<long long>(h.totalRecordCount))));
  HideRows(rows);
  const bool empty = h.recordList.empty();
  content->SetActive(!empty);
  emptyPanel->SetActive(empty);
  for (std::size_t i = 0; i < h.recordList.size() && i < kMaxRows; ++i) {
    const auto& r = h.recordList[i];
    QuizHistoryItem& row = Row(rows, *content, i);
    row.term->SetText(std::to_string(r.activityId));
    row.number->SetText(std::to_string(r.guessNumber));
    row.third->SetText(wsnet::RedPacketLanguage::GetMoneToTenThousand(r.prize));
  }
}
