/*
 * Tracks daily tasks in the tasks table, one row per player, day and task. Progress adds a report
 * to the matching tasks and, on the report that completes one, pays through Ledger on the caller's
 * connection; List turns the same rows into the client's JSON. A task without a row for the day
 * counts as not started, so nothing has to be reset at midnight.
 */
#include "server/economy/TaskBook.h"

#include <algorithm>
#include <map>

#include "server/config/EconomyConfig.h"

namespace wsserver {
namespace {

// The first two are stored in tasks.status, and the SQL in Progress writes them as the literals 0
// and 1, so they must change together. kLocked is worked out in List and not stored.
constexpr int kPending = 0, kCompleted = 1, kLocked = 2;

struct Progress {
  std::int64_t count = 0;
  int status = kPending;
};

std::map<int, Progress> Load(DbConnection& db, std::int64_t playerId, std::int64_t day) {
  std::map<int, Progress> out;
  for (const auto& row :
       db.Query("SELECT task_id, finish_count, status FROM tasks WHERE player_id = ? AND day = ?",
                {playerId, day}))
    out[static_cast<int>(row[0].Int())] = Progress{row[1].Int(), static_cast<int>(row[2].Int())};
  return out;
}

}  // namespace

void TaskBook::Progress(DbConnection& db, std::int64_t playerId, std::int64_t day, int targetType,
                        int targetId, std::int64_t now, std::vector<std::int64_t>& gains,
                        Balance& balance) const {
  const bool any = std::any_of(m_config.tasks.begin(), m_config.tasks.end(), [&](const TaskRule& t) {
    return t.targetType == targetType && t.targetId == targetId;
  });
  if (!any) return;
  // Read once before the loop, so a task completed by this report does not unlock its follower
  // until the next report.
  const auto progress = Load(db, playerId, day);
  const auto completed = [&](int taskId) {
    auto it = progress.find(taskId);
    return it != progress.end() && it->second.status == kCompleted;
  };
  for (const auto& task : m_config.tasks) {
    if (task.targetType != targetType || task.targetId != targetId) continue;
    if (completed(task.taskId)) continue;
    if (task.preTaskId != 0 && !completed(task.preTaskId)) continue;
    // A video task counts no further than the videos this server counted today.
    std::int64_t cap = task.targetCount;
    // With a target of 5 and 2 counted videos the cap is 2, so a third report changes nothing
    // until another video is counted.
    if (IsVideoEvent(targetType, targetId)) cap = std::min(cap, CountedVideos(db, playerId, day));
    // The insert starts a new row at 1 without looking at cap, so a cap of 0 has to stop here.
    if (cap <= 0) continue;
    // One statement adds the report, so reports racing on several server
    // processes each count once; a finished task is never touched again.
    const auto rows = db.Query(
        "INSERT INTO tasks (player_id, day, task_id, finish_count, status) "
        "VALUES (?, ?, ?, 1, ?) "
        "ON CONFLICT (player_id, day, task_id) DO UPDATE SET "
        "finish_count = tasks.finish_count + 1, "
        "status = CASE WHEN tasks.finish_count + 1 >= ? THEN 1 ELSE 0 END "
        "WHERE tasks.status <> 1 AND tasks.finish_count < ? RETURNING status",
        {playerId, day, task.taskId, task.targetCount <= 1 ? kCompleted : kPending, task.targetCount, cap});
    // No row means the WHERE clause refused the update. Since finished rows are excluded, status 1
    // comes back only for the report that completed the task: with a target of 3, the one raising
    // 2 to 3.
    if (rows.empty() || rows[0][0].Int() != kCompleted || task.prize <= 0) continue;
    // The reference makes the prize payable once per task and day, whatever happens above.
    const std::string reference = "task:" + std::to_string(task.taskId) + ":" + std::to_string(day);
    if (Ledger::HasReference(db, playerId, reference)) continue;
    if (auto b = Ledger::Apply(db, playerId, task.prize, LedgerKind::kTask, task.taskId, reference, now)) {
      balance = *b;
      gains.push_back(task.prize);
    }
  }
}

std::int64_t TaskBook::CountedVideos(DbConnection& db, std::int64_t playerId, std::int64_t day) {
  const auto rows = db.Query("SELECT video_day, video_count FROM players WHERE id = ?", {playerId});
  // video_count belongs to video_day; a count left from another day is worth 0.
  return !rows.empty() && rows[0][0].Int() == day ? rows[0][1].Int() : 0;
}

nlohmann::ordered_json TaskBook::List(DbConnection& db, std::int64_t playerId, std::int64_t day) const {
  auto list = nlohmann::ordered_json::array();
  if (m_config.tasks.empty()) return list;
  auto progress = Load(db, playerId, day);
  for (const auto& task : m_config.tasks) {
    // operator[] adds an empty pending entry for a task without a row. The preTaskId lookup below
    // may add another, and map references stay valid through that.
    const auto& p = progress[task.taskId];
    int status = p.status;
    if (status != kCompleted && task.preTaskId != 0 && progress[task.preTaskId].status != kCompleted)
      status = kLocked;
    nlohmann::ordered_json target = {
        {"targetType", task.targetType},   {"targetId", task.targetId},
        {"targetExtra", task.targetExtra}, {"targetCount", task.targetCount},
        {"targetFinishCount", p.count},    {"leftFinishCount", task.targetCount - p.count}};
    list.push_back({{"taskId", task.taskId},
                    {"preTaskId", task.preTaskId},
                    {"prize", task.prize},
                    {"taskCount", 1},
                    {"taskFinishCount", status == kCompleted ? 1 : 0},
                    {"status", status},
                    {"target", nlohmann::ordered_json::array({target})}});
  }
  return list;
}

}  // namespace wsserver
