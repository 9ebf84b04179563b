#pragma once
// The random-red-packet vouchers a player holds: granted once a day when the
// one-yuan task is completed, spent one at a time by an exchange. They live in
// a counter row that no day owns, next to the ledger in the caller's
// transaction.

#include <cstdint>

#include "server/db/DbConnection.h"

namespace wsserver {

class VoucherBook {
 public:
  // The item type the client reads the vouchers under ("redpacketList").
  static constexpr int kVoucherType = 10;

  [[nodiscard]] static std::int64_t Held(DbConnection& db, std::int64_t playerId);
  // Adds count (> 0) vouchers; the new number held.
  static std::int64_t Grant(DbConnection& db, std::int64_t playerId, std::int64_t count);
  // Takes exactly one voucher; false when the player holds none. The
  // conditional update lets only one of two racing exchanges take the last one.
  [[nodiscard]] static bool Spend(DbConnection& db, std::int64_t playerId);
};

}  // namespace wsserver
