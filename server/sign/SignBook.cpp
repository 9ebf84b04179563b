/*
 * Derives sign-in state from named day counters instead of tables of its own. Timed slots use one
 * counter for being taken and a second that marks a make-up; cash tasks use a shared daily
 * counter, a daily one per task and a running total. Take and CashSign write these counters, and
 * the status and list methods read them back. The writers check neither opening hours nor task
 * locks, so callers must do that first.
 */
#include "server/sign/SignBook.h"

#include <algorithm>

#include "server/redpacket/DayCounter.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

// Stands in the day argument for totals that span all days.
constexpr std::int64_t kLifetime = -1;
constexpr const char* kCashDayName = "cashsign:day";

std::string SlotName(const SignSlot& slot) {
  return "sign:" + std::to_string(slot.signId);
}
std::string MadeUpName(const SignSlot& slot) {
  return "signmakeup:" + std::to_string(slot.signId);
}
// The same name serves a task's daily mark and, under kLifetime, its total of signed days.
std::string CashName(const CashSignTask& task) {
  return "cashsign:" + std::to_string(task.signId);
}

// Invited friends are counted by the invitation feature when it exists; until then none count.
std::int64_t InvitedFriends(DbConnection&, std::int64_t) {
  return 0;
}

}  // namespace

// Being signed wins over the clock, so a taken slot keeps its state after closing. The window
// includes its start but not its end: with beginHour 8 and intervalHour 2, second 28799 is
// NotOpen, 28800 to 35999 are Open and 36000 is Missed.
SlotStatus SignBook::StatusAt(const SignSlot& slot, std::int64_t secondOfDay, bool signedToday, bool madeUp) {
  if (signedToday) return madeUp ? SlotStatus::MadeUp : SlotStatus::Signed;
  const std::int64_t begin = slot.beginHour * 3600LL;
  const std::int64_t end = begin + slot.intervalHour * 3600LL;
  if (secondOfDay < begin) return SlotStatus::NotOpen;
  if (secondOfDay < end) return SlotStatus::Open;
  return SlotStatus::Missed;
}

SlotStatus SignBook::Status(DbConnection& db, std::int64_t playerId, std::int64_t day, std::int64_t secondOfDay,
                            const SignSlot& slot) {
  const bool taken = DayCounter::Get(db, playerId, day, SlotName(slot)) > 0;
  // The make-up mark has meaning only on a taken slot, so it is not looked up otherwise.
  const bool madeUp = taken && DayCounter::Get(db, playerId, day, MadeUpName(slot)) > 0;
  return StatusAt(slot, secondOfDay, taken, madeUp);
}

bool SignBook::Take(DbConnection& db, std::int64_t playerId, std::int64_t day, const SignSlot& slot,
                    bool makeUp) {
  // One counter for both ways of taking the slot, so a sign and a make-up cannot both pay.
  if (DayCounter::Increment(db, playerId, day, SlotName(slot), 1) == 0) return false;
  // This second counter just tells MadeUp from Signed later; it does not decide whether the slot
  // is free.
  if (makeUp) (void)DayCounter::Increment(db, playerId, day, MadeUpName(slot), 1);
  return true;
}

Json SignBook::SlotList(DbConnection& db, const SignRules& rules, std::int64_t playerId, std::int64_t day,
                        std::int64_t secondOfDay) {
  Json list = Json::array();
  for (const auto& slot : rules.slots)
    list.push_back({{"signId", slot.signId},
                    {"beginHour", slot.beginHour},
                    {"intervalHour", slot.intervalHour},
                    {"prize", slot.prize},
                    {"repPrize", slot.repPrize},
                    {"status", static_cast<int>(Status(db, playerId, day, secondOfDay, slot))}});
  return list;
}

bool SignBook::CashSign(DbConnection& db, std::int64_t playerId, std::int64_t day, const CashSignTask& task) {
  // One cash sign-in a server day, whichever task it goes to.
  if (DayCounter::Increment(db, playerId, day, kCashDayName, 1) == 0) return false;
  // The task's own daily mark lets CashList show which task received today's sign.
  if (DayCounter::Increment(db, playerId, day, CashName(task), 1) == 0) return false;
  (void)DayCounter::Increment(db, playerId, kLifetime, CashName(task), 0);
  return true;
}

std::int64_t SignBook::CashSignedDays(DbConnection& db, std::int64_t playerId, const CashSignTask& task) {
  return DayCounter::Get(db, playerId, kLifetime, CashName(task));
}

bool SignBook::CashSignedToday(DbConnection& db, const SignRules& rules, std::int64_t playerId,
                               std::int64_t day) {
  if (DayCounter::Get(db, playerId, day, kCashDayName) > 0) return true;
  // A sign recorded under a configured task's name also counts, even where the shared counter is
  // not set.
  for (const auto& task : rules.cashTasks)
    if (DayCounter::Get(db, playerId, day, CashName(task)) > 0) return true;
  return false;
}

bool SignBook::CashTaskComplete(DbConnection& db, const CashSignTask& task, std::int64_t playerId) {
  return CashSignedDays(db, playerId, task) >= task.signCount && InvitedFriends(db, playerId) >= task.sonCount;
}

bool SignBook::CashTaskLocked(DbConnection& db, const SignRules& rules, const CashSignTask& task,
                              std::int64_t playerId) {
  // Looks one step back only. A task with after 0, or whose predecessor is not in the rules, is
  // not locked.
  const CashSignTask* before = task.after != 0 ? rules.FindCashTask(task.after) : nullptr;
  return before != nullptr && !CashTaskComplete(db, *before, playerId);
}

Json SignBook::CashList(DbConnection& db, const SignRules& rules, std::int64_t playerId, std::int64_t day) {
  Json list = Json::array();
  const std::int64_t friends = InvitedFriends(db, playerId);
  for (const auto& task : rules.cashTasks) {
    const std::int64_t days = CashSignedDays(db, playerId, task);
    // Repeats the test of CashTaskComplete with values already read; change both together, or the
    // list and the sign-in check will disagree.
    const bool complete = days >= task.signCount && friends >= task.sonCount;
    const bool today = DayCounter::Get(db, playerId, day, CashName(task)) > 0;
    // Completion outranks the lock, so a finished task shows status 2 whatever the state of the
    // task before it.
    const bool locked = !complete && CashTaskLocked(db, rules, task, playerId);
    // Progress is capped at the requirement: 9 signed days of a needed 7 are sent as 7.
    list.push_back({{"signId", task.signId},
                    {"signCount", task.signCount},
                    {"finishSignCount", std::min(days, task.signCount)},
                    {"sonCount", task.sonCount},
                    {"finishSonCount", std::min(friends, task.sonCount)},
                    {"showCount", task.showCount},
                    // 0 = locked behind its earlier task, 1 = signing in, 2 = done: the tier may be withdrawn
                    {"status", complete ? 2 : (locked ? 0 : 1)},
                    {"signedToday", today},
                    {"prize", {{"type", task.prizeType}, {"score", task.prizeScore}, {"amount", task.prizeAmount}}}});
  }
  return list;
}

}  // namespace wsserver
