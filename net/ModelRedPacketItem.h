#pragma once

namespace wsnet {

// One cash tier: money, its price in points, and how many are left.
struct ModelRedPacketItem {
  int ID = 1;
  double RMB = 10;
  int AP = 100000;
  int Count = 0;
};

}  // namespace wsnet
