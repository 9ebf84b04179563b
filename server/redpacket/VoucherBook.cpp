/*
 * Stores a player's vouchers as one counter row under a fixed day, changed by single SQL
 * statements that return the new count.
 */
#include "server/redpacket/VoucherBook.h"

#include <string>

namespace wsserver {
namespace {

// Day 0 is no server day: the row outlives the daily counters beside it.
constexpr std::int64_t kNoDay = 0;

std::string CounterName() {
  return "voucher:" + std::to_string(VoucherBook::kVoucherType);
}

}  // namespace

std::int64_t VoucherBook::Held(DbConnection& db, std::int64_t playerId) {
  const auto rows = db.Query("SELECT count FROM counters WHERE player_id = ? AND day = ? AND name = ?",
                             {playerId, kNoDay, CounterName()});
  return rows.empty() ? 0 : rows[0][0].Int();
}

std::int64_t VoucherBook::Grant(DbConnection& db, std::int64_t playerId, std::int64_t count) {
  // Nothing to add, so the row is only read; a negative count cannot take vouchers away.
  if (count <= 0) return Held(db, playerId);
  // The first grant creates the row and later ones add to it: holding 2 and granting 1 returns 3.
  const auto rows = db.Query(
      "INSERT INTO counters (player_id, day, name, count) VALUES (?, ?, ?, ?) "
      "ON CONFLICT (player_id, day, name) DO UPDATE SET count = counters.count + excluded.count "
      "RETURNING count",
      {playerId, kNoDay, CounterName(), count});
  return rows.empty() ? 0 : rows[0][0].Int();
}

// A missing row and a count of 0 both match nothing, so either gives false and the count never
// drops below zero here.
bool VoucherBook::Spend(DbConnection& db, std::int64_t playerId) {
  return !db.Query(
                "UPDATE counters SET count = count - 1 "
                "WHERE player_id = ? AND day = ? AND name = ? AND count > 0 RETURNING count",
                {playerId, kNoDay, CounterName()})
              .empty();
}

}  // namespace wsserver
