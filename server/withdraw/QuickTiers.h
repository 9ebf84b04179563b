#pragma once
// The quick cash-out tiers. Each cash sign-in task of the "cashSign"
// section is a tier of its own id, worth the money of the task's prize and
// taking no points; a player may cash it out once for every completion of
// the task. The task's progress is the sign-in's own record: read here,
// never changed.

#include <cstdint>

#include "server/db/DbConnection.h"

namespace wsserver {

struct CashSignTask;
struct EconomyConfig;

class QuickTiers {
 public:
  // The cash sign-in task behind a quick tier, or none.
  [[nodiscard]] static const CashSignTask* Find(const EconomyConfig& config, int tierType);
  // How many times the player has completed the task (0 while it is under way).
  [[nodiscard]] static std::int64_t Completions(DbConnection& db, const CashSignTask& task,
                                                std::int64_t playerId);
  // Quick cash-outs of the task that were not rejected.
  [[nodiscard]] static std::int64_t Used(DbConnection& db, const CashSignTask& task, std::int64_t playerId);
};

}  // namespace wsserver
