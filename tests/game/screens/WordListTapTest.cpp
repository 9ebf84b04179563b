// A tap on an entry of the word list reaches the tap hook with the entry's
// key and listed word.
#include "engine/ui/Button.h"
#include "game/wordlist/WordList.h"
#include "game/wordlist/WordListItem.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game {
namespace {

class WordListTapTest : public ScreenFixture {};

TEST_F(WordListTapTest, ATapNamesTheEntry) {
  std::vector<std::pair<std::string, std::string>> taps;
  const auto previous =
      WordListItem::SetOnTapped([&](const std::string& key, const std::string& word) { taps.emplace_back(key, word); });
  StartGame();
  const auto& entries = controller().wordList->GetWordListItem();
  ASSERT_FALSE(entries.empty());
  auto* button = entries[0].item->GetGameObject().GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  button->onClick.Invoke();
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0].first, entries[0].key);
  EXPECT_EQ(taps[0].second, entries[0].word);
  WordListItem::SetOnTapped(previous);
}

}  // namespace
}  // namespace game
