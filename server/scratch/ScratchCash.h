#pragma once
// The scratch-cash balance of a player, in hundredths of a yuan: every
// change writes the new balance and its ledger row in the caller's
// transaction. The balance never goes below zero and its msgId grows by one
// with each change.

#include <cstdint>
#include <optional>
#include <string>

#include "server/db/DbConnection.h"

namespace wsserver {

struct ScratchCashBalance {
  std::int64_t cents = 0;
  std::int64_t msgId = 0;
};

class ScratchCash {
 public:
  [[nodiscard]] static std::string SchemaText(Dialect dialect);
  // Adds cents (negative to take). None when the balance would go negative;
  // nothing is written then. reference is unique per player.
  [[nodiscard]] static std::optional<ScratchCashBalance> Apply(DbConnection& db, std::int64_t playerId,
                                                               std::int64_t cents, const std::string& kind,
                                                               const std::string& reference, std::int64_t now);
  [[nodiscard]] static ScratchCashBalance Get(DbConnection& db, std::int64_t playerId);
};

}  // namespace wsserver
