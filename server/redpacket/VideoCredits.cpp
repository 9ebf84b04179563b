/*
 * Keeps two day counters per video place, one for watch reports and one for claims, and lets the
 * claims grow only as far as the reports allow.
 */
#include "server/redpacket/VideoCredits.h"

#include <algorithm>

#include "server/redpacket/DayCounter.h"

namespace wsserver {
namespace {

std::string WatchedName(const std::string& place) {
  return "video:" + place;
}
std::string UsedName(const std::string& place) {
  return "videoclaim:" + place;
}

}  // namespace

void VideoCredits::Count(DbConnection& db, std::int64_t playerId, std::int64_t day,
                         const std::string& place) {
  if (place.empty()) return;
  (void)DayCounter::Increment(db, playerId, day, WatchedName(place), 0);
}

std::int64_t VideoCredits::Watched(DbConnection& db, std::int64_t playerId, std::int64_t day,
                                   const std::string& place) {
  return DayCounter::Get(db, playerId, day, WatchedName(place));
}

bool VideoCredits::Use(DbConnection& db, std::int64_t playerId, std::int64_t day, const std::string& place,
                       std::int64_t grace, std::int64_t dailyAllowance) {
  // With a grace of 1 and an allowance of 10, two reports permit three claims, while twelve
  // reports still permit only ten.
  const std::int64_t limit = std::min(Watched(db, playerId, day, place) + grace, dailyAllowance);
  // Zero must be refused here and not passed on, since Count uses limit 0 to keep counting.
  if (limit <= 0) return false;
  return DayCounter::Increment(db, playerId, day, UsedName(place), limit) > 0;
}

}  // namespace wsserver
