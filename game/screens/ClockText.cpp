/*
 * Splits seconds into unpadded minutes and padded seconds, with no hours: 3600 gives 60:00.
 */
#include "game/screens/ClockText.h"

namespace game {

std::string ClockText::Format(int seconds) {
  if (seconds < 0) seconds = 0;
  const int minutes = seconds / 60;
  const int rest = seconds % 60;
  return std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

}  // namespace game
