#include "app/wiring/StatsWiring.h"

#include "config/LocalizeUtil.h"
#include "game/WordSearchController.h"
#include "game/daily/DailyPuzzle.h"
#include "game/screens/SettingsPanel.h"
#include "game/screens/UIHome.h"
#include "game/stats/StatsRecorder.h"

StatsWiring::StatsWiring(const AppServices& services, const game::DailyPuzzle* daily) {
  auto streak = [daily]() -> std::optional<std::pair<std::int64_t, std::int64_t>> {
    if (daily == nullptr || !daily->Today() || !daily->Today()->enabled) return std::nullopt;
    return std::make_pair(daily->Today()->streak, daily->Today()->bestStreak);
  };
  m_recorder = std::make_unique<game::StatsRecorder>(
      services.DataDir() + "/statistics.json",
      [](const std::string& key, const std::vector<std::string>& args) { return LocalizeUtil::GetText(key, args); },
      streak);
  if (auto* controller = game::WordSearchController::Exists() ? game::WordSearchController::Instance() : nullptr)
    m_recorder->Attach(*controller);
  game::StatsRecorder* recorder = m_recorder.get();
  m_hooks.Set(&game::UIHome::SetOpenStatistics, std::function<void()>([recorder] { recorder->Show(); }));
  // The settings panel's texts.
  m_hooks.Set(&game::SettingsPanel::SetTexts,
              game::SettingsPanel::Texts([](const std::string& key) { return LocalizeUtil::GetText(key); }));
}

StatsWiring::~StatsWiring() {
  m_hooks.RestoreAll();
  m_recorder.reset();
}

nlohmann::json StatsWiring::State() const {
  const auto& s = m_recorder->Stats();
  nlohmann::json times = nlohmann::json::object();
  for (const auto& [difficulty, t] : s.TimesByDifficulty())
    times[difficulty] = {{"boards", t.boards}, {"best", t.bestSeconds}, {"average", t.AverageSeconds()}};
  return {{"boards", s.BoardsCompleted()}, {"words", s.WordsFound()}, {"hints", s.HintsUsed()}, {"times", times}};
}
