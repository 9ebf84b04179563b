#pragma once
// The rebirth gift: once a player has earned the configured number of
// points in all, one gift of points, paid once.

#include <cstdint>

#include "server/db/DbConnection.h"

namespace wsserver {

class RouteTable;
struct EconomyConfig;

class RebornEndpoint {
 public:
  static void Register(RouteTable& routes);
  [[nodiscard]] static bool Eligible(DbConnection& db, const EconomyConfig& config, std::int64_t playerId);
};

}  // namespace wsserver
