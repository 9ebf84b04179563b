#include "server/economy/TaskBook.h"

#include <algorithm>
#include <map>

#include "server/config/EconomyConfig.h"

namespace wsserver {
namespace {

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
  auto progress = Load(db, playerId, day);
  for (const auto& task : m_config.tasks) {
    if (task.targetType != targetType || task.targetId != targetId) continue;
    auto& p = progress[task.taskId];
    if (p.status == kCompleted) continue;
    if (task.preTaskId != 0 && progress[task.preTaskId].status != kCompleted) continue;
    p.count = std::min(p.count + 1, task.targetCount);
    p.status = p.count >= task.targetCount ? kCompleted : kPending;
    db.Query(
        "INSERT INTO tasks (player_id, day, task_id, finish_count, status) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (player_id, day, task_id) DO UPDATE SET finish_count = excluded.finish_count, "
        "status = excluded.status",
        {playerId, day, task.taskId, p.count, p.status});
    if (p.status == kCompleted && task.prize > 0) {
      // The reference makes the prize payable once per task and day, whatever happens above.
      const std::string reference = "task:" + std::to_string(task.taskId) + ":" + std::to_string(day);
      if (auto b = Ledger::Apply(db, playerId, task.prize, LedgerKind::kTask, task.taskId, reference, now)) {
        balance = *b;
        gains.push_back(task.prize);
      }
    }
  }
}

nlohmann::ordered_json TaskBook::List(DbConnection& db, std::int64_t playerId, std::int64_t day) const {
  auto list = nlohmann::ordered_json::array();
  if (m_config.tasks.empty()) return list;
  auto progress = Load(db, playerId, day);
  for (const auto& task : m_config.tasks) {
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
