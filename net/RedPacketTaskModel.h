#pragma once

#include "net/RedPacketGameTarget.h"

namespace wsnet {

struct RedPacketTaskModel {
  int taskId = 0;
  int preTaskId = 0;
  int prize = 0;
  int taskCount = 0;
  int taskFinishCount = 0;
  int status = 0;      // TaskStatus
  int prizeTotal = 0;  // not sent by the server
  RedPacketGameTarget target;
};

}  // namespace wsnet
