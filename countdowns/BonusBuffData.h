#pragma once
// The server's bonus buff (every key optional).

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

struct BonusBuffData {
  bool isInBuff = false;
  std::int64_t beginTime = 0;  // server time unit
  std::int64_t endTime = 0;
  int remaining = 0;        // seconds left
  float incrAmount = 0.0f;  // credited per five seconds of buff

  // Fields absent or unusable in the reply keep their value.
  void Update(const nlohmann::json& reply);
};
