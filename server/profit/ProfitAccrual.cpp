/*
 * Splits elapsed seconds into whole minutes, paid by Permanent and Limited, and a remainder,
 * priced by Partial; nothing is stored, so the caller keeps the returned mark.
 */
#include "server/profit/ProfitAccrual.h"

#include <algorithm>

namespace wsserver {

Accrual ProfitAccrual::Permanent(std::int64_t since, std::int64_t now, std::int64_t dragons,
                                 std::int64_t ratePerMinute) {
  Accrual a;
  a.since = since;
  // A clock set back never takes anything away nor moves the mark.
  if (now <= since) return a;
  a.minutes = (now - since) / 60;
  // From 1000 to 1150 is two minutes: the mark moves to 1120 and 30 seconds stay open.
  a.since = since + a.minutes * 60;
  a.gain = dragons > 0 ? a.minutes * dragons * ratePerMinute : 0;
  return a;
}

std::int64_t ProfitAccrual::Partial(std::int64_t since, std::int64_t now, std::int64_t dragons,
                                    std::int64_t ratePerMinute) {
  if (now <= since || dragons <= 0) return 0;
  // Multiplying before dividing keeps the fraction: 30 seconds of 2 dragons at 5 give 5.
  return ((now - since) % 60) * dragons * ratePerMinute / 60;
}

Accrual ProfitAccrual::Limited(std::int64_t since, std::int64_t end, std::int64_t now,
                               std::int64_t ratePerMinute) {
  return Permanent(since, std::min(now, end), 1, ratePerMinute);
}

}  // namespace wsserver
