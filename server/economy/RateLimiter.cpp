/*
 * Limits requests per key with fixed-window counters, spread over separately locked shards so keys
 * in different shards don't wait for each other.
 */
#include "server/economy/RateLimiter.h"

#include <functional>

namespace wsserver {

bool RateLimiter::Allow(const std::string& key, std::int64_t limit, std::int64_t now) {
  if (limit <= 0) return true;
  auto& shard = m_shards[std::hash<std::string>{}(key) % kShards];
  // Rounds down to the window's start, also below zero: window 60, now 125 gives 120.
  const std::int64_t start = now - ((now % m_window) + m_window) % m_window;
  std::lock_guard lock(shard.mutex);
  if (shard.windows.size() > kPurgeAbove) std::erase_if(shard.windows, [&](const auto& e) {
      return e.second.start < start;
    });
  auto& w = shard.windows[key];
  if (w.start != start) w = Window{start, 0};
  if (w.count >= limit) return false;
  ++w.count;
  return true;
}

}  // namespace wsserver
