#include "game/stats/StatsRecorder.h"

#include <cmath>

#include "game/WordSearchController.h"
#include "game/daily/DailyPuzzle.h"
#include "game/screens/TextPanel.h"

namespace game {

StatsRecorder::StatsRecorder(std::string path, Texts texts, Streak streak)
    : m_path(std::move(path)), m_texts(std::move(texts)), m_streak(std::move(streak)), m_stats(PlayerStats::Load(m_path)) {}

std::string StatsRecorder::T(const std::string& key, const std::vector<std::string>& args) const {
  return m_texts ? m_texts(key, args) : key;
}

void StatsRecorder::Attach(WordSearchController& controller) {
  m_counted = controller.ActiveBoardState == BoardState::Completed;
  m_word = controller.OnWordFound.Connect([this] {
    m_stats.AddWordFound();
    Save();
  });
  m_hint = controller.OnHintBought.Connect([this] {
    m_stats.AddHintUsed();
    Save();
  });
  m_state = controller.OnBoardStateChanged.Connect([this, &controller] { OnBoardStateChanged(controller); });
}

void StatsRecorder::OnBoardStateChanged(WordSearchController& controller) {
  if (controller.ActiveBoardState != BoardState::Completed) {
    m_counted = false;
    return;
  }
  if (m_counted) return;
  m_counted = true;
  const CategoryInfo* category = controller.ActiveCategory();
  const DifficultyInfo* difficulty = controller.ActiveDifficulty();
  if (category == nullptr || difficulty == nullptr) return;
  m_stats.AddBoardCompleted(category->categoryName, difficulty->difficultyName, controller.PlaySeconds);
  Save();
}

void StatsRecorder::Save() {
  (void)m_stats.Save(m_path);
}

std::string StatsRecorder::Body() const {
  const auto time = [](double s) { return DailyPuzzle::FormatSeconds(std::llround(s)); };
  std::string body;
  if (m_stats.BoardsCompleted() == 0) {
    body += T("stats_none") + "\n";
  } else {
    body += T("stats_boards", {std::to_string(m_stats.BoardsCompleted())}) + "\n";
    for (const auto& [key, count] : m_stats.Boards())
      body += T("stats_board_row", {key.first, key.second, std::to_string(count)}) + "\n";
  }
  body += T("stats_words", {std::to_string(m_stats.WordsFound())}) + "\n";
  body += T("stats_hints", {std::to_string(m_stats.HintsUsed())}) + "\n";
  for (const auto& [difficulty, t] : m_stats.TimesByDifficulty())
    body += T("stats_time_row", {difficulty, time(t.bestSeconds), time(t.AverageSeconds())}) + "\n";
  if (auto streak = m_streak ? m_streak() : std::nullopt)
    body += T("stats_streak", {std::to_string(streak->first), std::to_string(streak->second)}) + "\n";
  return body;
}

void StatsRecorder::Show() const {
  if (TextPanel* panel = TextPanel::Find("stats")) panel->Show(T("stats_title"), Body(), T("stats_close"));
}

}  // namespace game
