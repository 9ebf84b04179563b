/*
 * Checks the list of words beside the board in its two forms: the full list, which marks found
 * words where they stand, and the sequential one, which shows one word at a time. Each test sets
 * the list up from a small board and reports words as found, then reads the entries back. The
 * sequential list slides, so frames must run before an old entry is gone.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/ui/Text.h"
#include "game/wordlist/WordList.h"
#include "game/wordlist/WordListItem.h"
#include "tests/game/GameFixture.h"

namespace game {
namespace {

// The grid is a single cell that does not hold the words; it is there only to make the board
// complete, since these tests look at the list alone.
Board WordsBoard(std::vector<std::string> words) {
  Board b;
  b.rowSize = 1;
  b.columnSize = 1;
  b.boardCharacters = {{u'a'}};
  b.usedWords = std::move(words);
  return b;
}

class WordListTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Start();
  }
  [[nodiscard]] std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& e : list->GetWordListItem()) keys.push_back(e.key);
    return keys;
  }
};

TEST_F(WordListTest, FullListMarksFoundWordsInPlace) {
  list->Setup(WordsBoard({"sea lion", "cat", "dog"}), false);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"sealion", "cat", "dog"}));
  // The entry is found by its key without spaces, while the label keeps the space and is
  // upper-cased.
  EXPECT_EQ(list->Find("sealion")->wordText->GetText(), "SEA LION");
  EXPECT_FALSE(list->Find("cat")->foundIndicator->ActiveSelf());
  list->SetWordFound("sealion", false);
  EXPECT_TRUE(list->Find("sealion")->foundIndicator->ActiveSelf());
  EXPECT_EQ(Keys(), (std::vector<std::string>{"sealion", "cat", "dog"}));  // no reordering

  wslog::Capture log;
  list->SetWordFound("horse", false);
  EXPECT_TRUE(log.Contains("[WordList] Word does not exist in the word list: horse"));
  list->Setup(WordsBoard({"ice cream", "icecream"}), false);
  EXPECT_TRUE(log.Contains("[WordList] Board contains duplicate words. Word: icecream"));
  // Both words have the key "icecream", so the second is reported and left out.
  EXPECT_EQ(Keys(), std::vector<std::string>{"icecream"});
}

TEST_F(WordListTest, SequentialSlidesToTheNextWordAndEndsEmpty) {
  list->Setup(WordsBoard({"ant", "bee", "cow"}), true);
  EXPECT_EQ(list->CurrentSequentialWord(), "ant");
  // Fetched before the word is found, so that the same entry can be watched while it slides out.
  WordListItem* ant = list->Find("ant");
  list->SetWordFound("ant", false);
  EXPECT_EQ(list->CurrentSequentialWord(), "bee");
  EXPECT_TRUE(ant->GetGameObject().ActiveSelf());  // still sliding out
  Frames(11);                                      // 1.1 s
  EXPECT_FALSE(ant->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(list->Find("bee")->GetGameObject().Transform().anchoredPosition.x, 0.0f);
  list->SetWordFound("bee", false);
  list->SetWordFound("cow", true);
  EXPECT_EQ(list->CurrentSequentialWord(), "");
  EXPECT_EQ(Keys(), (std::vector<std::string>{"ant", "bee", "cow"}));  // every word shown, in order
}

TEST_F(WordListTest, SequentialRestoreInAnyOrderShowsTheFirstUnfoundWord) {
  struct Case {
    std::vector<std::string> found;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{"bee", "ant"}, "cow"}, {{"ant", "bee"}, "cow"}, {{"cow", "ant"}, "bee"},
      {{"bee"}, "ant"},        {{"ant", "ant"}, "bee"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(testing::PrintToString(tc.found));
    // Setting the list up again must clear what the case before it found. No case finds "elk", so
    // there is always a word left to show.
    list->Setup(WordsBoard({"ant", "bee", "cow", "elk"}), true);
    // Words may arrive out of turn or twice: "cow" then "ant" must stop at "bee", and "ant" twice
    // must move on by one word, not two.
    for (const auto& w : tc.found) list->SetWordFound(w, true);
    EXPECT_EQ(list->CurrentSequentialWord(), tc.expected);
  }
}

}  // namespace
}  // namespace game
