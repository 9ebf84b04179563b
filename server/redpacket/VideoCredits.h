#pragma once
// Rewards paid for a watched video are backed by the server's own count of
// watch reports, per video place ("CrossBoss", "4XRandomRed", ...). The
// client asks for the reward just before it reports the video, so a claim
// may run ahead of its report by the configured grace (one), never more;
// and no claim is backed once the day's video allowance is used up.

#include <cstdint>
#include <string>

#include "server/db/DbConnection.h"

namespace wsserver {

class VideoCredits {
 public:
  // A counted watch report for the place.
  static void Count(DbConnection& db, std::int64_t playerId, std::int64_t day, const std::string& place);
  // Takes one credit of the place; false when no video backs the claim.
  [[nodiscard]] static bool Use(DbConnection& db, std::int64_t playerId, std::int64_t day,
                                const std::string& place, std::int64_t grace, std::int64_t dailyAllowance);
  [[nodiscard]] static std::int64_t Watched(DbConnection& db, std::int64_t playerId, std::int64_t day,
                                            const std::string& place);
};

}  // namespace wsserver
