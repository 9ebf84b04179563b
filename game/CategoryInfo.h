#pragma once

#include <string>

namespace game {

struct CategoryInfo {
  std::string categoryName;  // unique; key of the word map and the completion counters
  std::string categoryIcon;  // picture resource path
  std::string wordsFile;     // text resource path: one entry per line
};

}  // namespace game
