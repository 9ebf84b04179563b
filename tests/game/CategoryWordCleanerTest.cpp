/*
 * Checks how CategoryWordCleaner::Clean turns the text of a category into its word list, and which
 * log message goes with each dropped entry. Clean gets the category name, the text, the greatest
 * number of letters and the filter words. The log is captured before each call, since the messages
 * are part of the result being tested.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "game/CategoryWordCleaner.h"

namespace game {
namespace {

TEST(CategoryWordCleanerTest, DuplicatesKeepTheLastAndOneEmptyEntrySurvives) {
  wslog::Capture log;
  // Splits into "cat", "dog", "cat" and an empty entry after the final newline. The first "cat"
  // goes, so "dog" moves to the front, and the carriage return does not make the two differ.
  const auto words = CategoryWordCleaner::Clean("Pets", "cat\r\ndog\ncat\n", 10, {});
  EXPECT_EQ(words, (std::vector<std::string>{"dog", "cat", ""}));
  EXPECT_TRUE(
      log.Contains("[WordSearchController] A category word is duplicated. Category: Pets, Word: cat"));
}

TEST(CategoryWordCleanerTest, RejectsWithTheirMessages) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> expected;
    const char* message;
  };
  const std::vector<std::string> filter = {"bad", "ugh"};
  // The limit is 6 letters. "abcdefg" has 7 and goes, while "ab cd ef" has 8 characters but 6
  // letters and stays. In "ughbad" both filter words match, and the message names "bad" because it
  // comes first in the filter list, although "ugh" comes first in the word.
  const std::vector<Case> cases = {
      {"too long, letters counted without spaces",
       "abcdefg\nab cd ef\nok",
       {"ab cd ef", "ok"},
       "[WordSearchController] A category word is longer than the longest possible word that can fit on any "
       "board. "
       "Category: C, Word: abcdefg"},
      {"filter word found ignoring case",
       "BADGE\nnice\n",
       {"nice", ""},
       "[WordSearchController] A category word contains a filter word, it cannot be placed on a board. "
       "Category: "
       "C, Word: BADGE, Filter Word: bad"},
      {"first matching filter word is named", "ughbad", {}, "Word: ughbad, Filter Word: bad"},
      {"consecutive rejects do not skip an entry",
       "toolongword\nbad\nbadly\nfine",
       {"fine"},
       "Word: badly, Filter Word: bad"},
      {"blank lines collapse to one empty entry",
       "\n  \nx\n\t",
       {"x", ""},
       "A category word is duplicated. Category: C, Word: "},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    wslog::Capture log;
    EXPECT_EQ(CategoryWordCleaner::Clean("C", tc.text, 6, filter), tc.expected);
    EXPECT_TRUE(log.Contains(tc.message)) << testing::PrintToString(log.Lines());
  }
}

TEST(CategoryWordCleanerTest, CleanListIsUntouchedAndSilent) {
  wslog::Capture log;
  // The spaces around "apple" are trimmed without a message, and the space inside "sea lion"
  // stays. The text does not end in a newline, so there is no empty entry.
  EXPECT_EQ(CategoryWordCleaner::Clean("C", "  apple  \npear\nsea lion", 10, {"xyz"}),
            (std::vector<std::string>{"apple", "pear", "sea lion"}));
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace game
