/*
 * Maps a tier id to a cash sign-in task and counts how often the player has earned it and cashed
 * it out, using SignBook and TierList for the records.
 */
#include "server/withdraw/QuickTiers.h"

#include <algorithm>

#include "server/config/EconomyConfig.h"
#include "server/economy/TierList.h"
#include "server/sign/SignBook.h"

namespace wsserver {

const CashSignTask* QuickTiers::Find(const EconomyConfig& config, int tierType) {
  return config.sign.FindCashTask(tierType);
}

std::int64_t QuickTiers::Completions(DbConnection& db, const CashSignTask& task, std::int64_t playerId) {
  // With signCount 7, 15 signed days give 15 / 7 = 2 completions. The inner max avoids division by
  // zero.
  if (!SignBook::CashTaskComplete(db, task, playerId)) return 0;
  // Sign-ins beyond the task's count start its next round.
  return std::max<std::int64_t>(
      1, SignBook::CashSignedDays(db, playerId, task) / std::max<std::int64_t>(1, task.signCount));
}

std::int64_t QuickTiers::Used(DbConnection& db, const CashSignTask& task, std::int64_t playerId) {
  return TierList::Used(db, playerId, task.signId);
}

}  // namespace wsserver
