#include "activities/quiz/QuizHistoryManager.h"

#include "activities/quiz/QuizData.h"
#include "activities/quiz/QuizText.h"
#include "config/LocalizeUtil.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "net/RedPacketLanguage.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

namespace {

constexpr std::size_t kMaxRows = 12;  // rows the panel shows

std::string T(const char* key) {
  return quiztext::Plain(LocalizeUtil::GetText(key));
}

}  // namespace

void QuizHistoryItem::Awake() {
  ViewBinder bind(*this, m_missing);
  term = bind.Text("Term");
  number = bind.Text("Number");
  third = bind.Text("Third");
}

void QuizHistoryItem::Show(int termId, int winning, const std::string& thirdText) {
  if (term) term->SetText(std::to_string(termId));
  if (number) number->SetText(std::to_string(winning));
  if (third) third->SetText(thirdText);
}

QuizHistoryItem* QuizHistoryRows::Row(engine::GameObject& content, std::size_t index) {
  while (m_rows.size() <= index) {
    engine::GameObject* object = ViewContoller::InstantiateTemplate(QuizHistoryItem::kTemplatePath, content);
    auto* row = object ? object->GetComponent<QuizHistoryItem>() : nullptr;
    if (row == nullptr) {
      wslog::Error("[QuizHistoryManager] No history row: ", QuizHistoryItem::kTemplatePath,
                   " does not load.");
      if (object) object->Destroy();
      return nullptr;
    }
    object->SetName("Row" + std::to_string(m_rows.size()));
    m_rows.push_back(row);
  }
  m_rows[index]->GetGameObject().SetActive(true);
  return m_rows[index];
}

void QuizHistoryRows::DropSample(engine::GameObject* content) {
  if (engine::GameObject* sample = content ? content->Find("Row") : nullptr) sample->Destroy();
}

void QuizHistoryRows::HideAll() {
  for (QuizHistoryItem* r : m_rows) r->GetGameObject().SetActive(false);
}

void QuizHistoryManager::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/Title");
  labTotal = bind.Text("Panel/Total");
  labWinners = bind.Text("Panel/Winners");
  labColNumber = bind.Text("Panel/ColNumber");
  labColUser = bind.Text("Panel/ColThird");
  content = bind.Object("Panel/Content");
  QuizHistoryRows::DropSample(content);
  bind.Click("Panel/Close", [this] { GetGameObject().SetActive(false); });
  s_instance = this;
}

void QuizHistoryManager::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void QuizHistoryManager::OnEnable() {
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
  rows.HideAll();
  if (content == nullptr) return;
  for (std::size_t i = 0; i < h.recordList.size() && i < kMaxRows; ++i) {
    const auto& r = h.recordList[i];
    if (QuizHistoryItem* row = rows.Row(*content, i)) row->Show(r.activityId, r.guessNumber, r.nickname);
  }
}

void QuizMyHistoryManager::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/Title");
  labTotal = bind.Text("Panel/Total");
  labWinners = bind.Text("Panel/Winners");
  labColNumber = bind.Text("Panel/ColNumber");
  labColBonus = bind.Text("Panel/ColThird");
  content = bind.Object("Panel/Content");
  QuizHistoryRows::DropSample(content);
  emptyPanel = bind.Object("Panel/Empty");
  labEmpty = bind.Text("Panel/Empty/Text");
  bind.Click("Panel/Close", [this] { GetGameObject().SetActive(false); });
  s_instance = this;
}

void QuizMyHistoryManager::OnDestroy() {
  if (s_instance == this) s_instance = nullptr;
}

void QuizMyHistoryManager::OnEnable() {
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
  rows.HideAll();
  const bool empty = h.recordList.empty();
  if (emptyPanel) emptyPanel->SetActive(empty);
  if (content == nullptr) return;
  content->SetActive(!empty);
  for (std::size_t i = 0; i < h.recordList.size() && i < kMaxRows; ++i) {
    const auto& r = h.recordList[i];
    if (QuizHistoryItem* row = rows.Row(*content, i))
      row->Show(r.activityId, r.guessNumber, wsnet::RedPacketLanguage::GetMoneToTenThousand(r.prize));
  }
}
