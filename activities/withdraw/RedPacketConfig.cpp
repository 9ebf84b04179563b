/*
 * Serves a constant table of tiers, whole or by id.
 */
#include "activities/withdraw/RedPacketConfig.h"

const std::map<int, wsnet::ModelRedPacketItem>& RedPacketConfig::GetRPItemData() {
  // Built once and never changed, so pointers from the lookup below stay valid. Each key repeats
  // its item's first field.
  static const std::map<int, wsnet::ModelRedPacketItem> kTiers = {
      {1, {1, 30, 300000, 0}}, {2, {2, 40, 400000, 0}}, {3, {3, 50, 500000, 0}}};
  return kTiers;
}

const wsnet::ModelRedPacketItem* RedPacketConfig::GetRPItemDataXmlDataById(int id) {
  const auto& tiers = GetRPItemData();
  auto it = tiers.find(id);
  return it == tiers.end() ? nullptr : &it->second;
}
