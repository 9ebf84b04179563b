#pragma once

namespace game {

// The order in which the word list shows the words of a board.
enum class SortType { Random = 0, Alphabetical = 1, Length = 2 };

}  // namespace game
