#pragma once

#include <string>

namespace game {

struct DifficultyInfo {
  std::string difficultyName;  // also the key of the completion counters
  int boardRowSize = 0;
  int boardColumnSize = 0;
  int maxWords = 0;                  // words per board at most
  int maxWordLength = 0;             // letters at most, spaces not counted
  float timedModeStartTime = 0.0f;   // seconds at the start of a timed game; the clock's ceiling
  float timedModeFoundBouns = 0.0f;  // seconds added per word found in timed mode
  unsigned directions = 0xFFu;       // the directions its words run in (Directions mask; all eight by default)
};

}  // namespace game
