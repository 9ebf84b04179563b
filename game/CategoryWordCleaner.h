#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// Start-up cleaning of one category's word list: duplicates, words too long
// for any board and words holding a filter word are dropped with a warning.
class CategoryWordCleaner {
 public:
  // `fileText` is split at line feeds; `longestAllowed` counts letters
  // without spaces. Keeps the order of the surviving entries.
  [[nodiscard]] static std::vector<std::string> Clean(std::string_view categoryName,
                                                      std::string_view fileText, std::size_t longestAllowed,
                                                      const std::vector<std::string>& filterWords);
};

}  // namespace game
