#pragma once
// The list of words to find: every word at once, or in sequential mode one
// word at a time, sliding out to the left as the next slides in.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/board/Board.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {

class ObjectPool;
class WordListItem;

class WordList : public engine::Behaviour {
 public:
  WordList();
  ~WordList() override;

  // ---- settings ----
  engine::GameObject* wordListContainer = nullptr;  // laid out by WordListLayoutGroup
  std::string wordListItemPrefab;                   // template path; empty: a built-in entry
  engine::CanvasGroup* wordListCanvasGroup = nullptr;
  engine::GameObject* sequentialContainer = nullptr;
  std::string sequentialItemPrefab;

  // Large text: entries are drawn this much larger, and sized and laid out
  // to fit. Process-wide; the setter returns the previous value and updates
  // the lists shown.
  static constexpr float kLargeTextScale = 1.25f;
  static bool SetLargeText(bool on);
  [[nodiscard]] static bool LargeText() { return s_largeText; }

  // ---- operations ----
  void Initialize();
  // Sequential or not by the controller's active mode.
  void Setup(const Board& board);
  void Setup(const Board& board, bool sequential);
  void Clear();
  WordListItem* CreateWordListItem(const std::string& word, ObjectPool& itemPool);
  // `word` is a key (no spaces).
  void SetWordFound(const std::string& word, bool fromSave);
  void NextSequentialWord(bool doAnimation);

  // Entries by key, in the order they were added.
  struct Entry {
    std::string key;
    std::string word;  // display spelling
    WordListItem* item = nullptr;
  };
  [[nodiscard]] const std::vector<Entry>& GetWordListItem() const { return wordListItems; }
  [[nodiscard]] WordListItem* Find(const std::string& key) const;
  [[nodiscard]] const std::vector<std::string>& SequentialWords() const { return sequentialWords; }
  [[nodiscard]] const std::string& CurrentSequentialWord() const { return currentSequentialWord; }
  [[nodiscard]] bool IsSequential() const { return m_sequential; }

  // Template fields: object paths "wordListContainer", "sequentialContainer",
  // "wordListCanvasGroup"; template paths "wordListItemPrefab",
  // "sequentialItemPrefab".
  void ReadFields(const engine::TemplateFields& fields) override;

 private:
  static inline bool s_largeText = false;
  static inline std::vector<WordList*> s_lists;
  // Sets the entry's font size for the text size and fits its box to the text.
  static void SizeEntry(WordListItem& item);
  engine::GameObject& MakeItem(engine::GameObject& parent, const std::string& prefab);

  std::unique_ptr<ObjectPool> wordListItemPool;
  std::unique_ptr<ObjectPool> sequentialItemPool;
  std::vector<Entry> wordListItems;
  std::vector<std::string> sequentialWords;
  std::string currentSequentialWord;
  bool m_sequential = false;
  bool m_initialized = false;
};

}  // namespace game
