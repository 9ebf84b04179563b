#pragma once
// The daily puzzle on the client: today's board as the server hands it out
// (the server decides the day), the home card's line, starting today's board
// in the game, sending the solve time when it is complete, and the panel
// with the time, the streak and today's ranking.

#include <chrono>
#include <cstdint>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "game/daily/IDailyServer.h"

namespace game {

struct DailyToday {
  bool enabled = false;
  std::int64_t day = 0;
  std::string date;
  std::uint64_t seed = 0;
  std::string category;
  int difficulty = 0;
  std::string state;  // "new", "started", "solved"
  std::int64_t seconds = 0;
  std::int64_t streak = 0;
  std::int64_t bestStreak = 0;
};

struct DailyRanking {
  struct Row {
    int place = 0;
    std::int64_t playerId = 0;
    std::string name;
    std::int64_t seconds = 0;
  };
  std::vector<Row> top;
  int place = 0;  // 0: not placed (unsolved)
  std::int64_t seconds = 0;
};

class DailyPuzzle {
 public:
  // Player texts by key, with {0}, {1}, ... filled from args.
  using Texts = std::function<std::string(const std::string& key, const std::vector<std::string>& args)>;

  DailyPuzzle(IDailyServer& server, Texts texts);
  ~DailyPuzzle();
  DailyPuzzle(const DailyPuzzle&) = delete;
  DailyPuzzle& operator=(const DailyPuzzle&) = delete;

  // Asks the server for today's puzzle (again), and sends a solve time
  // that could not be sent before.
  void Refresh();
  // Refresh() when the last answer is older than kRefreshSeconds (the day
  // may have changed on the server).
  void KeepFresh();
  static constexpr double kRefreshSeconds = 300.0;
  // The home card's line; nothing while there is no playable puzzle.
  [[nodiscard]] std::optional<std::string> CardState() const;
  // The card was tapped: solved today shows the result and the ranking;
  // otherwise today's board starts (the same board again when in progress).
  void Open();
  // Called on every board state change of the game.
  void OnBoardStateChanged();

  [[nodiscard]] const std::optional<DailyToday>& Today() const { return m_today; }
  [[nodiscard]] const std::optional<DailyRanking>& LastRanking() const { return m_ranking; }
  [[nodiscard]] bool Busy() const { return m_busy; }

  // Reply parsing; nothing with error set on a malformed reply.
  [[nodiscard]] static std::optional<DailyToday> ParseToday(const std::string& json, std::string& error);
  [[nodiscard]] static std::optional<DailyRanking> ParseRanking(const std::string& json, std::string& error);
  // "m:ss" (h:mm:ss from an hour on).
  [[nodiscard]] static std::string FormatSeconds(std::int64_t seconds);

 private:
  [[nodiscard]] std::string T(const std::string& key, const std::vector<std::string>& args = {}) const;
  [[nodiscard]] bool Playable(const DailyToday& today) const;
  void StartBoard();
  void SendSolve(std::int64_t day, std::int64_t seconds);
  void ShowResult(const std::string& title);
  void ShowFailure(const std::string& message);
  void TakeToday(const std::optional<std::string>& json, const std::string& failure, bool showFailure);

  IDailyServer& m_server;
  Texts m_texts;
  std::optional<DailyToday> m_today;
  std::optional<DailyRanking> m_ranking;
  bool m_busy = false;
  std::int64_t m_reportedDay = 0;  // the day whose solve was sent
  struct PendingSolve {
    std::int64_t day = 0, seconds = 0;
  };
  std::optional<PendingSolve> m_pending;  // a solve the server has not taken yet
  std::chrono::steady_clock::time_point m_fetchedAt{};
  bool m_fetching = false;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace game
