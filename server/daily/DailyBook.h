#pragma once
// The daily puzzle's records: who started and solved which day's board in
// how long, each player's streak of consecutive solved days, and the day's
// ranking of times. The server's clock decides the day.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/daily/DailyRules.h"
#include "server/db/DbConnection.h"

namespace wsserver {

class ServerClock;

enum class DailySolveOutcome { Solved, AlreadySolved, Disabled, OtherDay, NotStarted, BadTime };

class DailyBook {
 public:
  DailyBook(const DailyRules& rules, const ServerClock& clock) : m_rules(rules), m_clock(clock) {}

  [[nodiscard]] static std::string SchemaText(Dialect dialect);

  // Today's board and the player's state of it: "day", "date", "seed" (a
  // decimal text: 64 bits), "category", "difficulty", "state" ("new",
  // "started", "solved"), "seconds", "streak", "bestStreak".
  [[nodiscard]] nlohmann::ordered_json Today(DbConnection& db, std::int64_t playerId, std::int64_t now) const;
  // Notes when the player first opened today's board (again: no change).
  void Start(DbConnection& db, std::int64_t playerId, std::int64_t now) const;

  struct SolveResult {
    DailySolveOutcome outcome = DailySolveOutcome::Disabled;
    std::int64_t seconds = 0;  // the time recorded
  };
  // Records the solve of `day` in `seconds` of play. The time is never taken
  // as longer than the server saw pass since the start, nor shorter than one
  // second; the streak grows when the day before was solved too.
  [[nodiscard]] SolveResult Solve(DbConnection& db, std::int64_t playerId, std::int64_t day,
                                  std::int64_t seconds, std::int64_t now) const;

  // The day's fastest solves ("top": place, playerId, name, seconds; the
  // earlier solve first among equal times) and the player's own "place"
  // (0 while unsolved) and "seconds".
  [[nodiscard]] nlohmann::ordered_json Ranking(DbConnection& db, std::int64_t playerId, std::int64_t now) const;

  [[nodiscard]] std::int64_t Day(std::int64_t now) const;

 private:
  struct Streak {
    std::int64_t current = 0, best = 0;
  };
  [[nodiscard]] static Streak StreakOf(DbConnection& db, std::int64_t playerId, std::int64_t today);

  const DailyRules& m_rules;
  const ServerClock& m_clock;
};

}  // namespace wsserver
