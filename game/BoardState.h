/*
 * Names the states of a board, with explicit numeric values.
 */
#pragma once

namespace game {

enum class BoardState { None = 0, Generating = 1, BoardActive = 2, Completed = 3, TimesUp = 4 };

}  // namespace game
