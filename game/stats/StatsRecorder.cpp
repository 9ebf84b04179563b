/*
 * Turns controller events into saved figures and builds the text of the panel that shows them.
 * Attach connects the handlers; each one changes m_stats and saves it, and a completed board also
 * starts a Sync. m_stats holds only what was recorded here, while the others' figures stay in the
 * account object, and the two are added together afresh for each display. When the account
 * answers, an open panel is drawn again.
 */
#include "game/stats/StatsRecorder.h"

#include <cctype>
#include <cmath>

#include "game/WordSearchController.h"
#include "game/daily/DailyPuzzle.h"
#include "game/screens/TextPanel.h"
#include "game/stats/StatsAccount.h"

namespace game {

namespace {
// "statistics.json" -> "statistics-account.json"
std::string AccountPath(const std::string& path) {
  const std::string suffix = ".json";
  // "statistics.json" has 15 characters, so the first 10 are kept. A path that is just ".json"
  // fails the size test and becomes ".json-account".
  if (path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
    return path.substr(0, path.size() - suffix.size()) + "-account.json";
  return path + "-account";
}
}  // namespace

// The fields are initialised in the order the class declares them: m_stats needs m_path, and
// m_account needs both, so that order must stay.
StatsRecorder::StatsRecorder(std::string path, Texts texts, Streak streak, IStatsServer* server)
    : m_path(std::move(path)),
      m_texts(std::move(texts)),
      m_streak(std::move(streak)),
      m_stats(PlayerStats::Load(m_path)),
      m_account(std::make_unique<StatsAccount>(AccountPath(m_path), server, m_stats.Source())) {
  // The ids differ when the account object had to choose one itself; copying it back makes both
  // files agree from the first start.
  if (m_stats.Source() != m_account->Source()) {
    m_stats.SetSource(m_account->Source());
    Save();
  }
}

StatsRecorder::~StatsRecorder() = default;

PlayerStats StatsRecorder::AccountStats() const {
  // The sum is never stored in m_stats; otherwise the next Sync would send the others' figures as
  // this installation's own.
  return PlayerStats::Combined(m_account->Others(), m_stats);
}

void StatsRecorder::Sync() {
  m_account->Sync(m_stats, [this] {
    // Fresh figures while the panel is open: show them.
    TextPanel* panel = TextPanel::Find("stats");
    // Calls Show and not OpenPanel, which would send a new request after each answer.
    if (m_shown && panel != nullptr && panel->IsShown()) Show();
  });
}

std::string StatsRecorder::T(const std::string& key, const std::vector<std::string>& args) const {
  return m_texts ? m_texts(key, args) : key;
}

std::string StatsRecorder::Name(const std::string& prefix, const std::string& name) const {
  std::string key = prefix;
  // "Wild Animals" with the prefix "category_" gives the key "category_wild_animals".
  for (unsigned char c : name) key += std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '_';
  const std::string text = m_texts ? m_texts(key, {}) : std::string();
  return text.empty() ? name : text;
}

void StatsRecorder::Attach(WordSearchController& controller) {
  // A board that is already completed when the controller is attached counts as recorded, so a
  // repeated state event does not add it again.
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
  // Completed may be reported more than once for a board. The flag lets the first report through
  // and is cleared when the state becomes anything else.
  m_counted = true;
  const CategoryInfo* category = controller.ActiveCategory();
  const DifficultyInfo* difficulty = controller.ActiveDifficulty();
  if (category == nullptr || difficulty == nullptr) return;
  m_stats.AddBoardCompleted(category->categoryName, difficulty->difficultyName, controller.PlaySeconds);
  Save();
  Sync();
}

void StatsRecorder::Save() {
  (void)m_stats.Save(m_path);
}

std::string StatsRecorder::Body() const {
  const auto time = [](double s) { return DailyPuzzle::FormatSeconds(std::llround(s)); };
  const PlayerStats stats = AccountStats();
  std::string body;
  if (stats.BoardsCompleted() == 0) {
    body += T("stats_none") + "\n";
  } else {
    body += T("stats_boards", {std::to_string(stats.BoardsCompleted())}) + "\n";
    for (const auto& [key, count] : stats.Boards())
      body += T("stats_board_row", {Name("category_", key.first), Name("difficulty_", key.second),
                                    std::to_string(count)}) +
              "\n";
  }
  body += T("stats_words", {std::to_string(stats.WordsFound())}) + "\n";
  body += T("stats_hints", {std::to_string(stats.HintsUsed())}) + "\n";
  for (const auto& [difficulty, t] : stats.TimesByDifficulty())
    body += T("stats_time_row", {Name("difficulty_", difficulty), time(t.bestSeconds), time(t.AverageSeconds())}) +
            "\n";
  if (auto streak = m_streak ? m_streak() : std::nullopt)
    body += T("stats_streak", {std::to_string(streak->first), std::to_string(streak->second)}) + "\n";
  // The account could not be reached and has never answered: say that these
  // are this device's figures only.
  if (m_account->Enabled() && !m_account->Known() && !m_account->Busy() && !m_account->Failure().empty())
    body += T("stats_device_only") + "\n";
  return body;
}

void StatsRecorder::Show() {
  m_shown = true;
  if (TextPanel* panel = TextPanel::Find("stats")) panel->Show(T("stats_title"), Body(), T("stats_close"));
}

void StatsRecorder::OpenPanel() {
  m_shown = true;
  // Sync comes before Show so that Body sees the new state: a request under way hides the
  // device-only line, while an unready server has already set the failure that allows it. With a
  // request in flight, its answer refreshes the panel anyway.
  if (!m_account->Busy()) Sync();
  Show();
}

}  // namespace game
