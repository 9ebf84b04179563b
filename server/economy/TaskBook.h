#pragma once
// Daily tasks: progress from player events, the prize paid once when a
// task's target is reached, and the task list the client shows.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "server/db/DbConnection.h"
#include "server/economy/Ledger.h"

namespace wsserver {

struct EconomyConfig;

class TaskBook {
 public:
  explicit TaskBook(const EconomyConfig& config) : m_config(config) {}

  // Counts one report of the event towards every matching task of the day.
  // Prizes paid are appended to gains; balance gets the newest balance.
  void Progress(DbConnection& db, std::int64_t playerId, std::int64_t day, int targetType, int targetId,
                std::int64_t now, std::vector<std::int64_t>& gains, Balance& balance) const;
  // "taskList" of the replies: every configured task with today's state.
  [[nodiscard]] nlohmann::ordered_json List(DbConnection& db, std::int64_t playerId, std::int64_t day) const;

  // The event the client reports after each rewarded video; tasks on it count
  // only videos the server itself counted (watchvideo.php).
  static constexpr int kVideoEventType = 101, kVideoEventId = 1000;
  [[nodiscard]] static bool IsVideoEvent(int targetType, int targetId) {
    return targetType == kVideoEventType && targetId == kVideoEventId;
  }
  // Videos counted for the player on that server day.
  [[nodiscard]] static std::int64_t CountedVideos(DbConnection& db, std::int64_t playerId, std::int64_t day);

 private:
  const EconomyConfig& m_config;
};

}  // namespace wsserver
