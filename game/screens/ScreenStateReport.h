#pragma once
// The state of the game as the automation port reports it: current screen,
// board state, active and selected mode / difficulty / category, the board
// (letters, words, placements with the screen points of their first and
// last letters), found words, time left, coins, and which popups are shown.

#include <nlohmann/json_fwd.hpp>

namespace game {

class ScreenStateReport {
 public:
  // An object; fields whose owner does not exist are left out.
  [[nodiscard]] static nlohmann::json Build();
};

}  // namespace game
