#pragma once
// Sign-in state per player and server day, kept in the day counters: which
// timed slots are signed or made up, and the cash sign-in tasks' progress.

#include <cstdint>
#include <nlohmann/json.hpp>

#include "server/db/DbConnection.h"
#include "server/sign/SignRules.h"

namespace wsserver {

// The slot states the client reads.
enum class SlotStatus { NotOpen = 0, Open = 1, Missed = 2, Signed = 3, MadeUp = 4 };

class SignBook {
 public:
  // The status of a slot at a second of its server day, from what is stored.
  [[nodiscard]] static SlotStatus StatusAt(const SignSlot& slot, std::int64_t secondOfDay, bool signedToday,
                                           bool madeUp);
  [[nodiscard]] static SlotStatus Status(DbConnection& db, std::int64_t playerId, std::int64_t day,
                                         std::int64_t secondOfDay, const SignSlot& slot);
  // Marks the slot taken for the day; false when it was taken already.
  [[nodiscard]] static bool Take(DbConnection& db, std::int64_t playerId, std::int64_t day, const SignSlot& slot,
                                 bool makeUp);
  [[nodiscard]] static nlohmann::ordered_json SlotList(DbConnection& db, const SignRules& rules,
                                                       std::int64_t playerId, std::int64_t day,
                                                       std::int64_t secondOfDay);

  // Cash sign-in: one sign a server day, to one task; false when today's is taken.
  [[nodiscard]] static bool CashSign(DbConnection& db, std::int64_t playerId, std::int64_t day,
                                     const CashSignTask& task);
  [[nodiscard]] static std::int64_t CashSignedDays(DbConnection& db, std::int64_t playerId,
                                                   const CashSignTask& task);
  [[nodiscard]] static bool CashSignedToday(DbConnection& db, const SignRules& rules, std::int64_t playerId,
                                            std::int64_t day);
  // The task's requirements are met: its cash tier may be withdrawn.
  [[nodiscard]] static bool CashTaskComplete(DbConnection& db, const CashSignTask& task, std::int64_t playerId);
  // The task waits for the one it comes after to be complete.
  [[nodiscard]] static bool CashTaskLocked(DbConnection& db, const SignRules& rules, const CashSignTask& task,
                                           std::int64_t playerId);
  [[nodiscard]] static nlohmann::ordered_json CashList(DbConnection& db, const SignRules& rules,
                                                       std::int64_t playerId, std::int64_t day);
};

}  // namespace wsserver
