#pragma once
// The player's statistics, kept in the data folder: boards completed per
// category and difficulty, words found, hints used, and the best and average
// solve time per difficulty.

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace game {

class PlayerStats {
 public:
  struct Times {
    int boards = 0;
    double totalSeconds = 0.0;
    double bestSeconds = 0.0;  // 0 while no board is completed
    [[nodiscard]] double AverageSeconds() const { return boards > 0 ? totalSeconds / boards : 0.0; }
    friend bool operator==(const Times&, const Times&) = default;
  };

  void AddWordFound() { ++m_words; }
  void AddHintUsed() { ++m_hints; }
  void AddBoardCompleted(const std::string& category, const std::string& difficulty, double seconds);

  // The id of the installation that recorded these figures (kept here as
  // well as in the account file, so that losing one file keeps it).
  [[nodiscard]] const std::string& Source() const { return m_source; }
  void SetSource(std::string source) { m_source = std::move(source); }

  [[nodiscard]] int WordsFound() const { return m_words; }
  [[nodiscard]] int HintsUsed() const { return m_hints; }
  [[nodiscard]] int BoardsCompleted() const;
  // (category, difficulty) -> boards completed.
  [[nodiscard]] const std::map<std::pair<std::string, std::string>, int>& Boards() const { return m_boards; }
  [[nodiscard]] const std::map<std::string, Times>& TimesByDifficulty() const { return m_times; }

  // Two sets of figures as one: counts and times added, the better best time.
  [[nodiscard]] static PlayerStats Combined(const PlayerStats& a, const PlayerStats& b);

  [[nodiscard]] std::string ToJson() const;
  // Nothing with error set when the text is not a statistics file.
  [[nodiscard]] static std::optional<PlayerStats> FromJson(const std::string& text, std::string& error);

  // The file in the data folder. A missing file gives empty statistics; an
  // unreadable one is logged and moved aside as "<name>.bad", never lost.
  [[nodiscard]] static PlayerStats Load(const std::string& path);
  // Written through a temporary file, so a crash keeps the old statistics.
  [[nodiscard]] bool Save(const std::string& path) const;

  friend bool operator==(const PlayerStats&, const PlayerStats&) = default;

 private:
  std::string m_source;
  int m_words = 0;
  int m_hints = 0;
  std::map<std::pair<std::string, std::string>, int> m_boards;
  std::map<std::string, Times> m_times;
};

}  // namespace game
