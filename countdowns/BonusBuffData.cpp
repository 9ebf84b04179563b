/*
 * Merges a reply into the buff's fields key by key. Each key is handled on its own, so one
 * unusable value does not stop the others from being taken over.
 */
#include "countdowns/BonusBuffData.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "countdowns/JsonNumber.h"

void BonusBuffData::Update(const nlohmann::json& reply) {
  if (!reply.is_object()) return;
  if (auto it = reply.find("isInBuff"); it != reply.end()) {
    if (auto b = buffs::ReadBool(*it)) isInBuff = *b;
  }
  if (auto it = reply.find("beginTime"); it != reply.end()) {
    if (auto n = buffs::ReadInteger(*it)) beginTime = *n;
  }
  if (auto it = reply.find("endTime"); it != reply.end()) {
    if (auto n = buffs::ReadInteger(*it)) endTime = *n;
  }
  if (auto it = reply.find("remaining"); it != reply.end()) {
    // Clamped while still wide, so 3000000000 is stored as 2147483647 instead of wrapping in the
    // cast.
    if (auto n = buffs::ReadInteger(*it))
      remaining = static_cast<int>(std::clamp<long long>(*n, INT_MIN, INT_MAX));
  }
  if (auto it = reply.find("incrAmount"); it != reply.end()) {
    if (auto n = buffs::ReadNumber(*it)) incrAmount = static_cast<float>(*n);
  }
}
