/*
 * Turns the text of a category file into a word list in three passes: split at line feeds, clean
 * each entry, then drop unusable entries in place with a warning. Cleaning comes before the
 * comparisons, so these see the final form of each word.
 */
#include "game/CategoryWordCleaner.h"

#include <algorithm>

#include "core/Log.h"
#include "game/TextUtil.h"

namespace game {

std::vector<std::string> CategoryWordCleaner::Clean(std::string_view categoryName, std::string_view fileText,
                                                    std::size_t longestAllowed,
                                                    const std::vector<std::string>& filterWords) {
  std::vector<std::string> entries;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t nl = fileText.find('\n', begin);
    if (nl == std::string_view::npos) {
      // The piece after the last line feed is an entry too, even when empty: "cat\ndog\n" splits
      // into three pieces.
      entries.emplace_back(fileText.substr(begin));
      break;
    }
    entries.emplace_back(fileText.substr(begin, nl - begin));
    begin = nl + 1;
  }
  // Every entry is compared in its cleaned form, so "cat" and "cat\r" count
  // as the same word wherever they stand.
  for (auto& e : entries) e = TextUtil::CleanLine(e);

  std::vector<std::string> lowerFilters;
  lowerFilters.reserve(filterWords.size());
  for (const auto& f : filterWords) lowerFilters.push_back(TextUtil::ToLower(f));

  std::size_t i = 0;
  while (i < entries.size()) {
    // A reference into entries, so each warning below has to be logged before the erase that
    // invalidates it.
    const std::string& word = entries[i];
    // Looks just at later entries, so the last copy survives: cat, dog, cat becomes dog, cat.
    // After an erase the next entry has moved to index i, which is why i stays put.
    if (std::find(entries.begin() + static_cast<std::ptrdiff_t>(i) + 1, entries.end(), word) !=
        entries.end()) {
      wslog::Warning("[WordSearchController] A category word is duplicated. Category: ", categoryName,
                     ", Word: ", word);
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (TextUtil::LengthWithoutSpaces(word) > longestAllowed) {
      wslog::Warning(
          "[WordSearchController] A category word is longer than the longest possible word that can fit on "
          "any "
          "board. Category: ",
          categoryName, ", Word: ", word);
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // The lower-case copy serves the comparison alone; the list keeps the word's own case. Filters
    // match inside words, so "cat" also drops "Concatenate".
    const std::string lower = TextUtil::ToLower(word);
    bool filtered = false;
    for (std::size_t f = 0; f < lowerFilters.size(); ++f) {
      if (lowerFilters[f].empty()) continue;  // an empty filter word matches nothing on a board
      if (lower.find(lowerFilters[f]) != std::string::npos) {
        wslog::Warning(
            "[WordSearchController] A category word contains a filter word, it cannot be placed on a board. "
            "Category: ",
            categoryName, ", Word: ", word, ", Filter Word: ", filterWords[f]);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        filtered = true;
        // Needed right after the erase, since word no longer refers to this entry.
        break;
      }
    }
    if (!filtered) ++i;
  }
  return entries;
}

}  // namespace game
