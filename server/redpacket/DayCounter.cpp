/*
 * Counts events per player, day and name in one table row each. A new day starts from zero simply
 * because its row does not exist yet.
 */
#include "server/redpacket/DayCounter.h"

#include <limits>

namespace wsserver {

std::int64_t DayCounter::Get(DbConnection& db, std::int64_t playerId, std::int64_t day,
                             const std::string& name) {
  const auto rows = db.Query("SELECT count FROM counters WHERE player_id = ? AND day = ? AND name = ?",
                             {playerId, day, name});
  return rows.empty() ? 0 : rows[0][0].Int();
}

std::int64_t DayCounter::Increment(DbConnection& db, std::int64_t playerId, std::int64_t day,
                                   const std::string& name, std::int64_t limit) {
  // Turning "no limit" into the largest value lets one statement serve both cases. The insert
  // needs no check, since the limit is now at least 1. With limit 2, calls return 1, 2, then 0.
  if (limit <= 0) limit = std::numeric_limits<std::int64_t>::max();
  // The conditional update keeps two requests racing for the last unit from both getting it.
  const auto rows = db.Query(
      "INSERT INTO counters (player_id, day, name, count) VALUES (?, ?, ?, 1) "
      "ON CONFLICT (player_id, day, name) DO UPDATE SET count = counters.count + 1 "
      "WHERE counters.count < ? RETURNING count",
      {playerId, day, name, static_cast<long long>(limit)});
  return rows.empty() ? 0 : rows[0][0].Int();
}

}  // namespace wsserver
