#pragma once
// Keeps the player's statistics up to date from the game's events (words
// found, hints bought, boards completed with their play time), saves them
// in the data folder after each change, and shows them on the "stats" panel.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Event.h"
#include "game/stats/PlayerStats.h"

namespace game {

class WordSearchController;

class StatsRecorder {
 public:
  using Texts = std::function<std::string(const std::string& key, const std::vector<std::string>& args)>;
  // The daily streak and best streak as the server has them; nothing when unknown.
  using Streak = std::function<std::optional<std::pair<std::int64_t, std::int64_t>>()>;

  StatsRecorder(std::string path, Texts texts, Streak streak);

  void Attach(WordSearchController& controller);
  [[nodiscard]] const PlayerStats& Stats() const { return m_stats; }
  // The panel's lines.
  [[nodiscard]] std::string Body() const;
  void Show() const;

 private:
  [[nodiscard]] std::string T(const std::string& key, const std::vector<std::string>& args = {}) const;
  void OnBoardStateChanged(WordSearchController& controller);
  void Save();

  std::string m_path;
  Texts m_texts;
  Streak m_streak;
  PlayerStats m_stats;
  bool m_counted = false;  // the completed board in front is counted
  engine::ScopedConnection m_word, m_hint, m_state;
};

}  // namespace game
