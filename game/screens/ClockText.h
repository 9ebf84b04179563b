#pragma once
// The clock texts of the top bar and of the continue section: minutes, then
// seconds padded to two digits ("2:05", "0:59", "12:00").

#include <string>

namespace game {

class ClockText {
 public:
  // "{0}:{1}{2}" of a whole number of seconds; negative counts as 0.
  [[nodiscard]] static std::string Format(int seconds);
};

}  // namespace game
