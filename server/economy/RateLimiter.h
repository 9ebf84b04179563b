#pragma once
// Counts requests per key (a device, an address) in fixed windows of server
// time and says when a key is over its limit. Each server process counts its
// own requests; the load balancer's per-address limits cover the whole fleet.

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace wsserver {

class RateLimiter {
 public:
  explicit RateLimiter(std::int64_t windowSeconds) : m_window(windowSeconds < 1 ? 1 : windowSeconds) {}

  // Counts one request of the key at now (Unix seconds); false when it is over
  // limit in the current window (limit 0 = no limit, nothing counted).
  [[nodiscard]] bool Allow(const std::string& key, std::int64_t limit, std::int64_t now);

 private:
  struct Window {
    std::int64_t start = 0;
    std::int64_t count = 0;
  };
  struct Shard {
    std::mutex mutex;
    std::unordered_map<std::string, Window> windows;
  };
  static constexpr std::size_t kShards = 16;
  static constexpr std::size_t kPurgeAbove = 100000;  // keys per shard before old windows are dropped

  std::int64_t m_window;
  std::array<Shard, kShards> m_shards;
};

}  // namespace wsserver
