/*
 * Plain record of a task's target and progress counts, zero until filled.
 */
#pragma once

namespace wsnet {

struct RedPacketGameTarget {
  int targetType = 0;
  int targetId = 0;
  int targetExtra = 0;
  int targetCount = 0;
  int targetFinishCount = 0;
  int leftFinishCount = 0;
};

}  // namespace wsnet
