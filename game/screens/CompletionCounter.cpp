/*
 * Keeps its counts solely in the settings store, so the class holds no state and each call reads
 * the stored value, a missing key counting as 0. Adding a board raises the category's count, then
 * the difficulty's.
 */
#include "game/screens/CompletionCounter.h"

#include "storage/UserDefault.h"

namespace game {

std::string CompletionCounter::CategoryKey(const std::string& categoryName,
                                           const std::string& difficultyName) {
  return categoryName + "_" + difficultyName;
}

int CompletionCounter::CategoryCount(const std::string& categoryName, const std::string& difficultyName) {
  return UserDefault::getInstance().getIntegerForKey(CategoryKey(categoryName, difficultyName), 0);
}

int CompletionCounter::AddCompleteNum(const std::string& categoryName, const std::string& difficultyName,
                                      const TrackEvent& track) {
  auto& store = UserDefault::getInstance();
  const std::string categoryKey = CategoryKey(categoryName, difficultyName);
  store.setIntegerForKey(categoryKey, store.getIntegerForKey(categoryKey, 0) + 1);
  const int total = store.getIntegerForKey(difficultyName, 0) + 1;
  store.setIntegerForKey(difficultyName, total);
  // With 9 stored, total becomes 10 and "<difficulty>_10" is sent with value "1". An empty
  // function tests false, so a caller may pass none.
  if (total % 10 == 0 && track) track(difficultyName + "_" + std::to_string(total), "1");
  return total;
}

}  // namespace game
