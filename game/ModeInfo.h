/*
 * Holds one game mode as plain data: name, word order, rule flags.
 */
#pragma once

#include <string>

#include "game/SortType.h"

namespace game {

struct ModeInfo {
  std::string modeName;
  SortType sortType = SortType::Random;
  bool isTimed = false;
  bool isSequential = false;
};

}  // namespace game
