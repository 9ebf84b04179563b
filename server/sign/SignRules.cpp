/*
 * Turns the two sign-in sections of the configuration into slots and cash tasks, and looks them up
 * by id. The sections are independent, and one that is missing or null is skipped. Entries are
 * checked one at a time and appended as they pass; links between tasks are checked once the whole
 * list is known. A failure can leave earlier entries in out, so it must not be used after false.
 */
#include "server/sign/SignRules.h"

#include <algorithm>
#include <set>

#include "server/config/ConfigRead.h"

namespace wsserver {
namespace {

using Json = nlohmann::ordered_json;

using configread::Fail;
using configread::Read;

bool ParseSlots(const Json& s, SignRules& out, std::string& error) {
  if (!s.is_object()) return Fail(error, "sign is not an object");
  if (!Read(s, "makeUpVideoPlace", out.makeUpVideoPlace, error, "sign") ||
      !Read(s, "videoGrace", out.videoGrace, error, "sign"))
    return false;
  if (out.videoGrace < 0) return Fail(error, "sign.videoGrace is negative");
  auto list = s.find("slots");
  // A missing list adds no slots, but a list given as null is refused by the next check.
  if (list == s.end()) return true;
  if (!list->is_array()) return Fail(error, "sign.slots is not a list");
  std::set<int> ids;
  for (const auto& e : *list) {
    if (!e.is_object()) return Fail(error, "a sign slot is not an object");
    SignSlot slot;
    if (!Read(e, "signId", slot.signId, error, "sign.slots") ||
        !Read(e, "beginHour", slot.beginHour, error, "sign.slots") ||
        !Read(e, "intervalHour", slot.intervalHour, error, "sign.slots") ||
        !Read(e, "prize", slot.prize, error, "sign.slots") ||
        !Read(e, "repPrize", slot.repPrize, error, "sign.slots"))
      return false;
    // A slot may end at midnight but not cross it: 22 plus 2 hours passes, 23 plus 2 fails.
    // SignBook::StatusAt depends on this, as it compares seconds within a single day.
    if (slot.beginHour < 0 || slot.beginHour > 23 || slot.intervalHour < 1 ||
        slot.beginHour + slot.intervalHour > 24)
      return Fail(error, "sign slot " + std::to_string(slot.signId) + " does not lie within one day");
    if (slot.prize < 0 || slot.repPrize < 0) return Fail(error, "a sign slot's prize is negative");
    // Ids must be unique because FindSlot returns the first match and the day counters are named
    // by id, so two slots would share one taken mark.
    if (!ids.insert(slot.signId).second) return Fail(error, "a sign slot id is listed twice");
    out.slots.push_back(slot);
  }
  return true;
}

bool ParseCashTasks(const Json& s, SignRules& out, std::string& error) {
  if (!s.is_object()) return Fail(error, "cashSign is not an object");
  auto list = s.find("tasks");
  if (list == s.end()) return true;
  if (!list->is_array()) return Fail(error, "cashSign.tasks is not a list");
  std::set<int> ids;
  for (const auto& e : *list) {
    if (!e.is_object()) return Fail(error, "a cash sign-in task is not an object");
    CashSignTask task;
    if (!Read(e, "signId", task.signId, error, "cashSign.tasks") ||
        !Read(e, "signCount", task.signCount, error, "cashSign.tasks") ||
        !Read(e, "sonCount", task.sonCount, error, "cashSign.tasks") ||
        !Read(e, "showCount", task.showCount, error, "cashSign.tasks") ||
        !Read(e, "after", task.after, error, "cashSign.tasks"))
      return false;
    // The prize object is required, unlike the task list itself.
    auto prize = e.find("prize");
    if (prize == e.end() || !prize->is_object())
      return Fail(error, "cash sign-in task " + std::to_string(task.signId) + " has no prize");
    if (!Read(*prize, "type", task.prizeType, error, "cashSign.tasks.prize") ||
        !Read(*prize, "score", task.prizeScore, error, "cashSign.tasks.prize") ||
        !Read(*prize, "amount", task.prizeAmount, error, "cashSign.tasks.prize"))
      return false;
    // A signCount of 0 would let the sign-in requirement be met without a single sign.
    if (task.signCount < 1 || task.sonCount < 0 || task.prizeScore < 0 || task.prizeAmount < 0)
      return Fail(error, "a cash sign-in task needs a sign count and no negative values");
    if (!ids.insert(task.signId).second) return Fail(error, "a cash sign-in task id is listed twice");
    out.cashTasks.push_back(task);
  }
  // A separate pass, because a task may come after one listed further down. Naming itself or an
  // unlisted id is refused; 0 means no predecessor.
  for (const auto& task : out.cashTasks) {
    if (task.after == 0) continue;
    if (task.after == task.signId || ids.count(task.after) == 0)
      return Fail(error, "cash sign-in task " + std::to_string(task.signId) + " comes after an unknown task");
  }
  // Each task names the one before it: a loop would lock every task of it for good.
  for (const auto& task : out.cashTasks) {
    int steps = 0;
    // Follows the chain back from each task. Without a loop it takes fewer steps than there are
    // tasks, so exceeding that count proves a loop: for two tasks naming each other, the third
    // step is refused.
    for (const CashSignTask* t = &task; t && t->after != 0; t = out.FindCashTask(t->after))
      if (++steps > static_cast<int>(out.cashTasks.size()))
        return Fail(error, "the cash sign-in tasks come after each other in a loop");
  }
  return true;
}

}  // namespace

// The pointer refers into slots, so it is valid only while that vector is unchanged. An unknown id
// gives nullptr, which callers must test.
const SignSlot* SignRules::FindSlot(int signId) const {
  auto it = std::find_if(slots.begin(), slots.end(), [&](const SignSlot& s) { return s.signId == signId; });
  return it == slots.end() ? nullptr : &*it;
}

// Also used while parsing to walk the chain of tasks; the pointer is bound to cashTasks in the
// same way.
const CashSignTask* SignRules::FindCashTask(int signId) const {
  auto it = std::find_if(cashTasks.begin(), cashTasks.end(),
                         [&](const CashSignTask& t) { return t.signId == signId; });
  return it == cashTasks.end() ? nullptr : &*it;
}

bool ParseSignRules(const Json& root, SignRules& out, std::string& error) {
  if (auto it = root.find("sign"); it != root.end() && !it->is_null())
    if (!ParseSlots(*it, out, error)) return false;
  if (auto it = root.find("cashSign"); it != root.end() && !it->is_null())
    if (!ParseCashTasks(*it, out, error)) return false;
  return true;
}

}  // namespace wsserver
