/*
 * Fills a container with pooled entries for a board's words and updates them as words are found.
 * Initialize supplies missing containers and builds two pools, one for the full list and one for
 * sequential mode; Setup calls it when needed, clears the last board and fades the new list in.
 * Words are matched by a key without spaces, while the entry shows the upper-case spelling. In
 * sequential mode, sequentialWords holds the words still waiting, and finding the current one
 * brings up the next. The text size is shared by all lists, which register themselves in a static
 * vector.
 */
#include "game/wordlist/WordList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/TextUtil.h"
#include "game/WordSearchController.h"
#include "game/grid/ObjectPool.h"
#include "game/wordlist/WordListItem.h"
#include "game/wordlist/WordListLayoutGroup.h"

namespace game {
namespace {

constexpr int kPrewarm = 10;
// Added once to the whole width and height, not per side: a text 100 wide gives an entry 128 wide.
const engine::Vector2 kEntryMargin{28, 14};  // around the word's text

}  // namespace

WordList::WordList() {
  s_lists.push_back(this);
}

WordList::~WordList() {
  // SetLargeText goes through these raw pointers, so a list must leave before it is gone.
  s_lists.erase(std::remove(s_lists.begin(), s_lists.end(), this), s_lists.end());
}

bool WordList::SetLargeText(bool on) {
  const bool previous = std::exchange(s_largeText, on);
  // Resizes only entries in use; one still in a pool gets its size when CreateWordListItem takes
  // it out.
  for (WordList* list : s_lists)
    for (const Entry& e : list->wordListItems)
      if (e.item != nullptr) SizeEntry(*e.item);
  return previous;
}

// Scales from the entry's base font size where it has one, so switching back and forth does not
// add up: 28 becomes 35 and then 28 again. The font size is set before the text is measured, since
// the box depends on it. With a base height of 52, a text 35 high needs 49 and the box stays at
// 52; one 44 high makes it 58.
void WordList::SizeEntry(WordListItem& item) {
  if (item.wordText == nullptr) return;
  const int base = item.baseFontSize > 0 ? item.baseFontSize : item.wordText->FontSize();
  item.wordText->SetFontSize(s_largeText ? static_cast<int>(std::lround(base * kLargeTextScale)) : base);
  const engine::Vector2 text = item.wordText->PreferredSize();
  auto& t = item.GetGameObject().Transform();
  // Recorded before SetSize changes the height; taken later, an enlarged box would become the
  // minimum and never shrink back.
  if (item.baseHeight <= 0.0f) item.baseHeight = t.Size().y;
  t.SetSize({text.x + kEntryMargin.x, std::max(item.baseHeight, text.y + kEntryMargin.y)});
}

// Fields that are absent keep their present values. The containers must be known before
// Initialize, which creates those still null and ties the pools to them.
void WordList::ReadFields(const engine::TemplateFields& fields) {
  if (fields.Has("wordListContainer")) wordListContainer = fields.Object("wordListContainer");
  if (fields.Has("sequentialContainer")) sequentialContainer = fields.Object("sequentialContainer");
  if (fields.Has("wordListCanvasGroup"))
    wordListCanvasGroup = fields.ComponentRef<engine::CanvasGroup>("wordListCanvasGroup");
  wordListItemPrefab = fields.String("wordListItemPrefab", wordListItemPrefab);
  sequentialItemPrefab = fields.String("sequentialItemPrefab", sequentialItemPrefab);
}

engine::GameObject& WordList::MakeItem(engine::GameObject& parent, const std::string& prefab) {
  engine::GameObject* made = nullptr;
  if (!prefab.empty()) {
    if (engine::Engine* eng = GetEngine()) made = eng->Templates().Instantiate(prefab, parent);
    if (made == nullptr)
      wslog::Warning("[WordList] Cannot make a list entry from ", prefab, "; using the plain one.");
  }
  // Built by hand when no template is named or it cannot be made, so a caller gets an entry either
  // way.
  if (made == nullptr) {
    made = &parent.AddChild("word_list_item");
    made->Transform().sizeDelta = {160, 52};
    engine::GameObject& textObject = made->AddChild("word_text");
    textObject.Transform().StretchToParent();
    auto& text = textObject.AddComponent<engine::Text>();
    text.SetFont("Bold");
    text.SetFontSize(28);
    text.color = engine::Color(0.17f, 0.2f, 0.3f);
    text.raycastTarget = false;
    engine::GameObject& mark = made->AddChild("found_indicator");
    mark.Transform().anchorMin = {0.08f, 0.5f};
    mark.Transform().anchorMax = {0.92f, 0.5f};
    mark.Transform().sizeDelta = {0, 4};
    auto& bar = mark.AddComponent<engine::Image>();
    bar.type = engine::Image::Type::RoundedRect;
    bar.cornerRadius = 2;
    bar.color = engine::Color(0.17f, 0.2f, 0.3f, 0.8f);
    bar.raycastTarget = false;
    mark.SetActive(false);
  }
  auto& item = made->GetOrAddComponent<WordListItem>();
  // Done for both kinds of entry, and only after the children of the plain one exist.
  item.ResolveParts();
  return *made;
}

void WordList::Initialize() {
  if (m_initialized) return;
  m_initialized = true;
  engine::GameObject& self = GetGameObject();
  if (wordListContainer == nullptr) {
    wordListContainer = &self.AddChild("word_list_container");
    wordListContainer->Transform().StretchToParent();
  }
  // A layout already on the container is kept. The sequential container gets none, because
  // NextSequentialWord places its entries itself.
  if (wordListContainer->GetComponent<engine::LayoutGroup>() == nullptr) {
    auto& layout = wordListContainer->AddComponent<WordListLayoutGroup>();
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
  }
  if (sequentialContainer == nullptr) {
    sequentialContainer = &self.AddChild("sequential_container");
    sequentialContainer->Transform().StretchToParent();
  }
  if (wordListCanvasGroup == nullptr) wordListCanvasGroup = &self.GetOrAddComponent<engine::CanvasGroup>();
  // The containers must exist by now, as the pools take references to them. The callback reads the
  // prefab path each time it makes an entry.
  wordListItemPool = std::make_unique<ObjectPool>(
      nullptr,
      [this](engine::GameObject& parent) -> engine::GameObject& {
        return MakeItem(parent, wordListItemPrefab);
      },
      kPrewarm, *wordListContainer);
  sequentialItemPool = std::make_unique<ObjectPool>(
      nullptr,
      [this](engine::GameObject& parent) -> engine::GameObject& {
        return MakeItem(parent, sequentialItemPrefab);
      },
      kPrewarm, *sequentialContainer);
  wordListItems.clear();
  sequentialWords.clear();
}

void WordList::Setup(const Board& board) {
  auto* controller = WordSearchController::Exists() ? WordSearchController::Instance() : nullptr;
  Setup(board, controller != nullptr && controller->IsSequentialMode());
}

// Clear comes first because it empties the very lists that are filled here. The first sequential
// word appears without sliding.
void WordList::Setup(const Board& board, bool sequential) {
  if (!m_initialized) Initialize();
  Clear();
  m_sequential = sequential;
  sequentialWords = board.usedWords;
  if (sequential) {
    NextSequentialWord(false);
  } else {
    for (const auto& word : board.usedWords) (void)CreateWordListItem(word, *wordListItemPool);
  }
  engine::Tween::CanvasGroupAlpha(wordListCanvasGroup->GetGameObject(), engine::TweenStyle::EaseOut, 0.0f,
                                  1.0f, 400);
}

void WordList::Clear() {
  if (!m_initialized) return;
  for (ObjectPool* pool : {wordListItemPool.get(), sequentialItemPool.get()}) {
    // A slide still running would go on moving an entry after its reuse, and its end callback
    // would hide the new word.
    for (engine::GameObject* o : pool->InstantiatedObjects()) engine::Tween::StopAll(*o);
    pool->ReturnAllObjectsToPool();
  }
  wordListItems.clear();
  sequentialWords.clear();
  currentSequentialWord.clear();
  auto& t = wordListContainer->Transform();
  t.SetSize({t.Size().x, 0.0f});
  // The fade is stopped before alpha is set, or its next step would overwrite the zero.
  engine::Tween::Stop(wordListCanvasGroup->GetGameObject(), engine::TweenType::CanvaGroup);
  wordListCanvasGroup->alpha = 0.0f;
}

WordListItem* WordList::Find(const std::string& key) const {
  for (const auto& e : wordListItems) {
    if (e.key == key) return e.item;
  }
  return nullptr;
}

// Returns null for a word whose key is already listed. Spaces do not count: "ICE CREAM" and
// "ICECREAM" share the key "ICECREAM". The entry remains the pool's; wordListItems only points to
// it until Clear.
WordListItem* WordList::CreateWordListItem(const std::string& word, ObjectPool& itemPool) {
  const std::string key = TextUtil::RemoveSpaces(word);
  for (const auto& e : wordListItems) {
    if (e.key == key) {
      wslog::Warning("[WordList] Board contains duplicate words. Word: ", word);
      return nullptr;
    }
  }
  engine::GameObject& o = itemPool.GetObject();
  auto* item = o.GetComponent<WordListItem>();
  if (item->wordText != nullptr) {
    item->wordText->SetText(TextUtil::ToUpper(word));
    SizeEntry(*item);
  }
  // A reused entry may still be hidden or carry its found mark, so its state is set afresh.
  o.Transform().localScale = {1, 1};
  o.SetActive(true);
  if (item->foundIndicator != nullptr) item->foundIndicator->SetActive(false);
  item->key = key;
  item->word = word;
  wordListItems.push_back(Entry{key, word, item});
  return item;
}

// A listed word is marked, or in sequential mode moves the list on if it is the current one. Words
// restored from a save change without the slide.
void WordList::SetWordFound(const std::string& word, bool fromSave) {
  WordListItem* item = Find(word);
  if (item != nullptr) {
    if (m_sequential) {
      // Only the word on show moves the list on; an earlier word found again changes nothing.
      if (TextUtil::RemoveSpaces(currentSequentialWord) == word) NextSequentialWord(!fromSave);
    } else if (item->foundIndicator != nullptr) {
      item->foundIndicator->SetActive(true);
    }
    return;
  }
  if (m_sequential) {
    auto it = std::find_if(sequentialWords.begin(), sequentialWords.end(),
                           [&](const std::string& w) { return TextUtil::RemoveSpaces(w) == word; });
    // Found before its turn, so it is taken out of the waiting words and will not be shown later.
    // With CAT and ICE CREAM waiting, the key ICECREAM removes the second.
    if (it != sequentialWords.end()) sequentialWords.erase(it);
    return;
  }
  wslog::Error("[WordList] Word does not exist in the word list: ", word);
}

void WordList::NextSequentialWord(bool doAnimation) {
  // Looked up before currentSequentialWord changes below. The outgoing entry stays in
  // wordListItems, so finding its word again is still recognised.
  WordListItem* previous =
      currentSequentialWord.empty() ? nullptr : Find(TextUtil::RemoveSpaces(currentSequentialWord));
  WordListItem* next = nullptr;
  if (!sequentialWords.empty()) {
    // A copy, because the erase on the next line would leave a reference to the front invalid.
    const std::string word = sequentialWords.front();
    sequentialWords.erase(sequentialWords.begin());
    next = CreateWordListItem(word, *sequentialItemPool);
    currentSequentialWord = word;
  } else {
    currentSequentialWord.clear();
  }
  // A pooled entry may still stand where its last slide left it. Centred anchors and pivot make x
  // = 0 the middle of the container, which the slides count on.
  auto centre = [](engine::GameObject& o) {
    auto& t = o.Transform();
    t.anchorMin = t.anchorMax = {0.5f, 0.5f};
    t.pivot = {0.5f, 0.5f};
    t.anchoredPosition = {0, 0};
  };
  if (next != nullptr) centre(next->GetGameObject());
  if (!doAnimation) {
    if (previous != nullptr && previous != next) previous->GetGameObject().SetActive(false);
    return;
  }
  // Both entries travel one container width in the same time, so they move as a pair. With a width
  // of 600, the old one goes from 0 to -600 and the new one from 600 to 0.
  const float w = sequentialContainer->Transform().Size().x;
  if (previous != nullptr && previous != next) {
    engine::Tween::PositionX(previous->GetGameObject(), engine::TweenStyle::EaseOut, 0.0f, -w, 1000,
                             engine::LoopType::None, [](engine::GameObject& o) { o.SetActive(false); });
  }
  if (next != nullptr) {
    // Moved to the start at once, so that the entry cannot appear in the centre before the first
    // step of the slide.
    next->GetGameObject().Transform().anchoredPosition.x = w;
    engine::Tween::PositionX(next->GetGameObject(), engine::TweenStyle::EaseOut, w, 0.0f, 1000);
  }
}

}  // namespace game
