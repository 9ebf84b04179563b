#pragma once

namespace game {

// How the colour of a highlight bar is chosen.
enum class HighlightType { Random = 0, Range = 1, Custom = 2 };

}  // namespace game
