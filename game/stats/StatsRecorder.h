#pragma once
// Keeps the player's statistics up to date from the game's events (words
// found, hints bought, boards completed with their play time), saves them
// in the data folder after each change, and shows them on the "stats" panel.
// With a server, the figures also go to the player's account after every
// board and when the panel opens, and the panel shows the account's figures:
// this installation's added to what other devices and earlier installations
// recorded.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Event.h"
#include "game/stats/PlayerStats.h"

namespace game {

class IStatsServer;
class StatsAccount;
class WordSearchController;

class StatsRecorder {
 public:
  using Texts = std::function<std::string(const std::string& key, const std::vector<std::string>& args)>;
  // The daily streak and best streak as the server has them; nothing when unknown.
  using Streak = std::function<std::optional<std::pair<std::int64_t, std::int64_t>>()>;

  // server: the account's endpoints; null keeps the figures on this device.
  StatsRecorder(std::string path, Texts texts, Streak streak, IStatsServer* server = nullptr);
  ~StatsRecorder();

  void Attach(WordSearchController& controller);
  // What this installation recorded.
  [[nodiscard]] const PlayerStats& Stats() const { return m_stats; }
  // The account's figures as far as known: this installation's and the others'.
  [[nodiscard]] PlayerStats AccountStats() const;
  [[nodiscard]] const StatsAccount& Account() const { return *m_account; }
  // Sends the figures to the account (when there is one).
  void Sync();
  // The panel's lines.
  [[nodiscard]] std::string Body() const;
  void Show();
  // The home screen's button: shows the panel and asks the account for fresh figures.
  void OpenPanel();

 private:
  [[nodiscard]] std::string T(const std::string& key, const std::vector<std::string>& args = {}) const;
  // A configured name ("Animals") in the player's language, or as it stands.
  [[nodiscard]] std::string Name(const std::string& prefix, const std::string& name) const;
  void OnBoardStateChanged(WordSearchController& controller);
  void Save();

  std::string m_path;
  Texts m_texts;
  Streak m_streak;
  PlayerStats m_stats;
  std::unique_ptr<StatsAccount> m_account;
  bool m_shown = false;  // the panel was opened and shows the figures
  bool m_counted = false;  // the completed board in front is counted
  engine::ScopedConnection m_word, m_hint, m_state;
};

}  // namespace game
