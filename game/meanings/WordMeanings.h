#pragma once
// The short meanings of the game's words (resources/Words/meanings.json,
// extracted from WordNet by tools/meanings). A word without an entry has none.

#include <optional>
#include <string>
#include <unordered_map>

namespace game {

class WordMeanings {
 public:
  // Nothing with error set when the text is not a meanings file.
  [[nodiscard]] static std::optional<WordMeanings> Parse(const std::string& json, std::string& error);
  // The meaning of a word as listed ("sea lion", any case); nothing without one.
  [[nodiscard]] std::optional<std::string> Find(const std::string& word) const;
  [[nodiscard]] std::size_t Size() const { return m_meanings.size(); }

 private:
  std::unordered_map<std::string, std::string> m_meanings;
};

}  // namespace game
