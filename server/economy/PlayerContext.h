#pragma once
// The player a request belongs to, as loaded with its session check.

#include <cstdint>
#include <string>

namespace wsserver {

struct PlayerContext {
  std::int64_t id = 0;
  std::string appId;
  std::string deviceId;
  std::int64_t score = 0;
  std::int64_t msgId = 0;
  std::int64_t redeemCount = 0;
};

}  // namespace wsserver
