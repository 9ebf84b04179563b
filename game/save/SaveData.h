#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/board/Board.h"

namespace game {

// The contents of the game's save file, as indices into the configuration.
struct SaveData {
  int SelectedModeIndex = 0;
  int SelectedDifficultyIndex = 0;
  int ActiveModeIndex = -1;  // -1: no game in progress
  int ActiveDifficultyIndex = -1;
  int ActiveCategoryIndex = -1;
  int ActiveBoardState = 0;  // BoardState value
  int ActiveSeqIndex = 0;
  float TimeLeft = 0.0f;  // seconds
  int LevelsToStartBeforeAd = 0;
  int Gold = 0;
  std::vector<std::string> FoundWords;  // without spaces
  std::optional<Board> ActiveBoard;     // written as the string "null" when absent
  std::string HintWord;                 // the hinted word still to find (without spaces); "" when none
};

}  // namespace game
