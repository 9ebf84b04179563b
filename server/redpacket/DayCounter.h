#pragma once
// Per-player counters of one server day, kept in the "counters" table.

#include <cstdint>
#include <string>

#include "server/db/DbConnection.h"

namespace wsserver {

class DayCounter {
 public:
  [[nodiscard]] static std::int64_t Get(DbConnection& db, std::int64_t playerId, std::int64_t day,
                                        const std::string& name);
  // Adds one while the count is below limit (limit <= 0: no limit); the
  // new count, or 0 when the limit was reached and nothing changed.
  [[nodiscard]] static std::int64_t Increment(DbConnection& db, std::int64_t playerId, std::int64_t day,
                                              const std::string& name, std::int64_t limit);
};

}  // namespace wsserver
