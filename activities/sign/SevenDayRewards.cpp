/*
 * Builds the round's seven rewards from fixed entries and two server tasks, and caches them until
 * Clear().
 */
#include "activities/sign/SevenDayRewards.h"

#include <optional>

#include "net/RedPacketData.h"

namespace {

// An empty optional means not built yet.
std::optional<std::vector<RewardMap>>& Cached() {
  static std::optional<std::vector<RewardMap>> list;
  return list;
}

}  // namespace

// The returned reference ends with Clear(), so copy entries that must outlive it. Tasks arriving
// after the first call have no effect until then.
const std::vector<RewardMap>& SevenDayRewards::List() {
  auto& cached = Cached();
  if (!cached) cached = Build(wsnet::RedPacketData::Instance());
  return *cached;
}

void SevenDayRewards::Clear() {
  Cached().reset();
}

// With the cash task at 1 of 1 and a sign prize of 200, days 6 and 7 both become 200-point red
// packets.
std::vector<RewardMap> SevenDayRewards::Build(const wsnet::RedPacketData* client) {
  const auto* money = client ? client->GetTaskData(kMoneyPageTask) : nullptr;
  const auto* seven = client ? client->GetTaskData(kSevenSignTask) : nullptr;
  std::vector<RewardMap> list = {{ResKey::Coin, 1000},   {ResKey::Diamond, 10}, {ResKey::Box, 10},
                                 {ResKey::Coin, 5000},   {ResKey::Diamond, 20},
                                 {ResKey::Redpack, seven ? seven->prize : 100}};
  if (money == nullptr)
    list.push_back({ResKey::Redpack, 100});
  else if (money->taskFinishCount >= money->taskCount && seven != nullptr)
    list.push_back({ResKey::Redpack, seven->prize});
  else
    list.push_back({ResKey::MoneyPage, 0});
  return list;
}
