#pragma once
// Boards completed, kept in the stored settings: per category and difficulty
// under "<category>_<difficulty>", and per difficulty over all categories
// under "<difficulty>". Every tenth completion at a difficulty is reported
// as the event "<difficulty>_<count>".

#include <functional>
#include <string>

namespace game {

class CompletionCounter {
 public:
  using TrackEvent = std::function<void(const std::string& name, const std::string& value)>;

  [[nodiscard]] static std::string CategoryKey(const std::string& categoryName,
                                               const std::string& difficultyName);
  // Completed boards of a category at a difficulty (0 when none).
  [[nodiscard]] static int CategoryCount(const std::string& categoryName, const std::string& difficultyName);
  // Counts one completed board; returns the new total at the difficulty.
  static int AddCompleteNum(const std::string& categoryName, const std::string& difficultyName,
                            const TrackEvent& track);
};

}  // namespace game
