#pragma once
// One countdown.

#include "countdowns/BuffTimeEnum.h"

struct BuffTimeItem {
  BuffTimeEnum buffEnum = BuffTimeEnum::SuppleSign;
  int remainSeconds = 0;  // seconds left
  int level = 0;          // saved with the item, always 0
};
