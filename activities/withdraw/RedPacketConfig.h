#pragma once
// The fixed withdrawal tiers the withdrawal view offers, in order; the
// server's tier list says which of them are available now.

#include <map>

#include "net/ModelRedPacketItem.h"

class RedPacketConfig {
 public:
  [[nodiscard]] static const std::map<int, wsnet::ModelRedPacketItem>& GetRPItemData();
  // The tier of the id, or null.
  [[nodiscard]] static const wsnet::ModelRedPacketItem* GetRPItemDataXmlDataById(int id);
};
