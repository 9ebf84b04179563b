#pragma once
// The cash tiers a player may still redeem ("redpacketList").

#include <cstdint>
#include <nlohmann/json.hpp>

#include "server/db/DbConnection.h"

namespace wsserver {

struct EconomyConfig;
struct CashTier;

class TierList {
 public:
  // Redemptions of the tier that were not rejected.
  [[nodiscard]] static std::int64_t Used(DbConnection& db, std::int64_t playerId, int tier);
  // Every tier whose per-player limit is not used up; "count" is what is left (-1: no limit).
  [[nodiscard]] static nlohmann::ordered_json Build(DbConnection& db, const EconomyConfig& config,
                                                    std::int64_t playerId);
};

}  // namespace wsserver
