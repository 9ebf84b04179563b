/*
 * Runs a word-search game from the choice of words to a completed or timed-out board, and keeps
 * the coins, shop and save data beside it. Awake loads the content, then the save file, then the
 * word lists. StartCategory and StartDaily clear the old game and request a board, which comes
 * back through OnBoardCreated and SetActiveBoard to the grid and the word list. OnWordSelected
 * matches lines of cells against the board's words, while Update moves the clocks. Board results
 * carry the m_generation value of their request, so a late one cannot replace a newer game.
 */
#include "game/board/AsyncTask.h"
#include "game/daily/DailyBoard.h"
#include "game/WordSearchController.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/input/InputSystem.h"
#include "core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/tween/Popup.h"
#include "engine/ui/Text.h"
#include "game/CategoryWordCleaner.h"
#include "game/EngineFrameHost.h"
#include "game/GameContent.h"
#include "game/IAdService.h"
#include "game/IEventTracker.h"
#include "game/IScreenHost.h"
#include "game/TextUtil.h"
#include "game/WordChooser.h"
#include "game/WordSorter.h"
#include "game/board/BoardCreator.h"
#include "game/grid/CharacterGrid.h"
#include "game/grid/CharacterGridItem.h"
#include "game/grid/HintPulse.h"
#include "game/save/SaveFile.h"
#include "game/wordlist/WordList.h"

namespace game {

// The environment is built on first use and copied by the constructor, so it has to be filled in
// before a controller is created.
WordSearchController::Environment& WordSearchController::Defaults() {
  static Environment environment;
  return environment;
}

WordSearchController::WordSearchController()
    : m_nullAds(std::make_unique<NullAdService>()), m_nullTracker(std::make_unique<NullEventTracker>()) {
  const Environment& env = Defaults();
  m_dataFolder = env.dataFolder;
  m_ads = env.ads;
  m_tracker = env.tracker;
  m_screens = env.screens;
  m_boardCovered = env.boardCovered;
  if (env.seed) SetSeed(*env.seed);
}

// Pending callbacks hold a weak pointer to this flag and also test its value, so one that arrives
// after destruction returns without touching the dead object.
WordSearchController::~WordSearchController() {
  *m_alive = false;
}

// Besides restarting the random source, a stored seed makes CreateBoard draw the board's seed from
// that source, so the same seed and the same calls repeat the choice of words.
void WordSearchController::SetSeed(std::uint64_t seed) {
  m_seed = seed;
  m_random = Random(seed);
}

void WordSearchController::SetAdService(IAdService* ads) {
  m_ads = ads;
  // Before Awake it is enough to keep the pointer, because Awake connects both purchase events
  // itself.
  if (m_awoken) {
    m_purchaseConnection = AdService().PurchaseCompleted().Connect(
        [this](const std::string& product) { OnPurchaseCoinCompleted(product); });
    m_purchaseFailedConnection = AdService().PurchaseFailed().Connect(
        [this](const std::string& product) { OnPurchaseFailed.Invoke(product); });
  }
}

void WordSearchController::SetFrameHost(IFrameHost* host) {
  m_frameHost = host;
  // The creator is bound to the host it was built with; GenerateBoard builds another for the new
  // host when it is next needed.
  m_boardCreator.reset();
}

// Falls back to the null service, so callers can use the result without a null check.
IAdService& WordSearchController::AdService() const {
  return m_ads != nullptr ? *m_ads : *m_nullAds;
}
IEventTracker& WordSearchController::EventTracker() const {
  return m_tracker != nullptr ? *m_tracker : *m_nullTracker;
}
std::string WordSearchController::CurrentScreenId() const {
  return m_screens != nullptr ? m_screens->CurrentScreenId() : std::string();
}

void WordSearchController::ApplyContent(const GameContent& content) {
  modeInfos = content.modeInfos;
  difficultyInfos = content.difficultyInfos;
  categoryInfos = content.categoryInfos;
  filterWords = content.filterWords;
  randomCharacters = content.randomCharacters;
  RotateSpeed = content.RotateSpeed;
  watchAdsCoin = content.watchAdsCoin;
  // Makes Awake skip its own content loading, so content applied beforehand is not overwritten.
  m_contentApplied = true;
}

void WordSearchController::ReadFields(const engine::TemplateFields& fields) {
  if (fields.Has("characterGrid")) characterGrid = fields.ComponentRef<CharacterGrid>("characterGrid");
  if (fields.Has("wordList")) wordList = fields.ComponentRef<WordList>("wordList");
  if (fields.Has("goldText")) goldText = fields.ComponentRef<engine::Text>("goldText");
  if (fields.Has("finishWatchAdsPopup")) finishWatchAdsPopup = fields.Object("finishWatchAdsPopup");
  if (fields.Has("shopObject")) shopObject = fields.Object("shopObject");
  if (fields.Has("shopFreeObject")) shopFreeObject = fields.Object("shopFreeObject");
  if (fields.Has("shopLoadingObject")) shopLoadingObject = fields.Object("shopLoadingObject");
  if (fields.Has("shopLoadingImage")) shopLoadingImage = fields.Object("shopLoadingImage");
  if (fields.Has("showCoinText")) showCoinText = fields.Object("showCoinText");
  // An empty path makes Awake use GameContent::kPath.
  m_contentPath = fields.String("content", "");
}

std::string WordSearchController::SaveFilePath() const {
  return m_dataFolder + SaveFile::kFileName;
}

int WordSearchController::TimeLeftInSeconds() const {
  // Rounds up, so 0.2 seconds left still reads as 1 and the display does not reach 0 while time
  // remains.
  return static_cast<int>(std::ceil(TimeLeft));
}

bool WordSearchController::IsBoardInFront() const {
  // Update asks this before moving either clock, so the shop, a pending video or another screen
  // stops both the play time and the countdown.
  if (CurrentScreenId() != "game" || isShowShop || m_videoPending) return false;
  if (finishWatchAdsPopup != nullptr && finishWatchAdsPopup->ActiveInHierarchy()) {
    if (auto* popup = finishWatchAdsPopup->GetComponent<engine::Popup>(); popup && popup->IsDisplayed)
      return false;
  }
  return !(m_boardCovered && m_boardCovered());
}

bool WordSearchController::HasActiveHint() const {
  // CurHint may stay set after its word is found; such a hint counts as inactive, and
  // HighlightHintWord may then choose a new one.
  return CurHint.has_value() && !IsWordFound(CurHint->word);
}

bool WordSearchController::IsWordFound(const std::string& key) const {
  return std::find(FoundWords.begin(), FoundWords.end(), key) != FoundWords.end();
}

// ---- start-up ----

void WordSearchController::Awake() {
  // An object refused as the instance stops here, without loading, connecting events or setting
  // m_awoken.
  if (!RegisterInstance()) return;
  m_awoken = true;
  engine::Engine* eng = GetEngine();
  if (!m_readText && eng != nullptr) {
    m_readText = [eng](const std::string& path) { return eng->GetResources().LoadText(path); };
  }
  // This has to come before LoadSave, which checks the saved mode, difficulty and category indices
  // against these lists.
  if (!m_contentApplied && m_readText) {
    const std::string path = m_contentPath.empty() ? GameContent::kPath : m_contentPath;
    const auto content = GameContent::Parse(m_readText(path).value_or(std::string()),
                                            [this](const std::string& p) { return m_readText(p); });
    if (content) ApplyContent(*content);
  }
  if (coinPackages.empty() && m_readText) {
    if (auto catalogue = m_readText(CoinCatalogue::kPath)) {
      coinPackages = CoinCatalogue::Parse(*catalogue);
    } else {
      wslog::Error("[WordSearchController] The coin catalogue ", CoinCatalogue::kPath, " is missing.");
    }
  }
  // A host set earlier is kept. With neither a host nor an engine, m_frameHost stays null and
  // boards are built inside the call that asks for them.
  if (m_frameHost == nullptr && eng != nullptr) {
    m_engineHost = std::make_unique<EngineFrameHost>(*eng);
    m_frameHost = m_engineHost.get();
  }

  wslog::Info("[WordSearchController] Save file location: ", SaveFilePath());
  allCategoryWords.clear();
  FoundWords.clear();
  LoadSave();

  // Without a usable saved selection the second mode is taken when there are at least two,
  // otherwise the first.
  if (SelectedMode() == nullptr) {
    if (modeInfos.empty()) {
      wslog::Error("[WordSearchController] There are no Mode Infos set in the inspector.");
    } else {
      m_selectedMode = modeInfos.size() > 1 ? 1 : 0;
    }
  }
  if (SelectedDifficulty() == nullptr) {
    if (difficultyInfos.empty()) {
      wslog::Error("[WordSearchController] There are no Difficulty Infos set in the inspector.");
    } else {
      m_selectedDifficulty = 0;
    }
  }

  if (characterGrid != nullptr) characterGrid->Initialize();
  if (wordList != nullptr) wordList->Initialize();

  LoadCategoryWords();

  // A saved board is set up again when it was still being played; a completed or timed-out one
  // keeps its loaded state without being redrawn here.
  if (ActiveBoard && ActiveBoardState == BoardState::BoardActive && eng != nullptr) {
    StartRoutine(RestoreBoard());
  }

  isShowShop = false;
  m_purchaseConnection = AdService().PurchaseCompleted().Connect(
      [this](const std::string& product) { OnPurchaseCoinCompleted(product); });
  m_purchaseFailedConnection = AdService().PurchaseFailed().Connect(
      [this](const std::string& product) { OnPurchaseFailed.Invoke(product); });
  // The back key belongs to the screens (BackNavigator); without them it quits.
  if (eng != nullptr) {
    m_backConnection = eng->Input().OnBack.Connect([this, eng] {
      if (m_screens == nullptr) eng->Quit();
    });
  }
}

void WordSearchController::LoadCategoryWords() {
  // One cleaned list per category serves all difficulties, so the largest limit is used: 8, 10 and
  // 12 give 12. ChooseWords later applies the limit of the difficulty being played.
  std::size_t longest = 0;
  for (const auto& d : difficultyInfos)
    longest = std::max<std::size_t>(longest, std::max(0, d.maxWordLength));
  for (const auto& c : categoryInfos) {
    std::string text;
    if (m_readText) {
      if (auto t = m_readText(c.wordsFile)) {
        text = std::move(*t);
      } else {
        wslog::Error("[WordSearchController] The words file of a category is missing. Category: ",
                     c.categoryName, ", File: ", c.wordsFile);
      }
    }
    // A file that could not be read is cleaned as empty text, so the category still gets an entry
    // in the map.
    allCategoryWords[c.categoryName] = CategoryWordCleaner::Clean(c.categoryName, text, longest, filterWords);
  }
}

// Sets the loaded board up after one frame end and marks its found words and hint after the next.
// A game started during either wait raises m_generation, and the routine then ends before it can
// draw the old game over the new one.
engine::Routine WordSearchController::RestoreBoard() {
  const std::uint64_t generation = m_generation;
  co_await engine::WaitForEndOfFrame{};
  if (generation != m_generation || !ActiveBoard) co_return;
  const std::optional<WordPlacement> hint = CurHint;
  Board board = *ActiveBoard;
  SetActiveBoard(std::move(board));
  co_await engine::WaitForEndOfFrame{};
  if (generation != m_generation) co_return;
  HighlightSavedWords();
  // The hint bought before the restart is still shown.
  CurHint = hint;
  if (HasActiveHint()) MarkHint();
}

// ---- selection and starting a game ----

void WordSearchController::SetSelectedMode(int modeIndex) {
  if (modeIndex < 0 || modeIndex >= static_cast<int>(modeInfos.size())) {
    wslog::Warning("[WordSearchController] No mode with index ", modeIndex);
    return;
  }
  // Takes effect at the next StartCategory; the running game goes by m_activeMode.
  m_selectedMode = modeIndex;
}

void WordSearchController::SetSelectedDifficulty(int difficultyIndex) {
  if (difficultyIndex < 0 || difficultyIndex >= static_cast<int>(difficultyInfos.size())) {
    wslog::Warning("[WordSearchController] No difficulty with index ", difficultyIndex);
    return;
  }
  m_selectedDifficulty = difficultyIndex;
}

void WordSearchController::StartCategory(int categoryIndex) {
  if (categoryIndex < 0 || categoryIndex >= static_cast<int>(categoryInfos.size())) {
    wslog::Error("[WordSearchController] No category with index ", categoryIndex);
    return;
  }
  StartCategory(categoryInfos[categoryIndex]);
}

void WordSearchController::StartCategory(const CategoryInfo& categoryInfo) {
  CurHint.reset();
  if (SelectedDifficulty() == nullptr) {
    wslog::Error("[WordSearchController] Cannot start a category because there is no selected difficult.");
    return;
  }
  if (SelectedMode() == nullptr) {
    wslog::Error("[WordSearchController] Cannot start a category because there is no selected mode.");
    return;
  }
  int index = -1;
  for (int i = 0; i < static_cast<int>(categoryInfos.size()); ++i) {
    // Categories are matched by name, and if two share a name the later index is used.
    if (categoryInfos[i].categoryName == categoryInfo.categoryName) index = i;
  }
  if (index < 0) {
    wslog::Error("[WordSearchController] The category is not in the category list: ",
                 categoryInfo.categoryName);
    return;
  }
  const CategoryInfo category = categoryInfos[index];  // the reference may point into ActiveCategory's list
  // Nothing before this line touches the running board, its found words or its clock, so a refused
  // start leaves them in place.
  ResetForNewBoard(index);
  // The selection is copied, so later menu choices do not change the rules of the running game.
  // This has to precede the next two lines, since ActiveDifficulty() is dereferenced there and in
  // CreateBoard.
  m_activeMode = m_selectedMode;
  m_activeDifficulty = m_selectedDifficulty;
  if (IsTimedMode()) TimeLeft = ActiveDifficulty()->timedModeStartTime;
  CreateBoard(category);
}

// Clears what belongs to the old board before a new one is requested. Mode, difficulty, countdown
// and board state are left to the caller, and m_dailyDay returns to 0, so StartDaily has to set it
// after this call.
void WordSearchController::ResetForNewBoard(int categoryIndex) {
  FoundWords.clear();
  if (characterGrid != nullptr) characterGrid->Clear();
  if (wordList != nullptr) wordList->Clear();
  m_activeCategory = categoryIndex;
  ActiveBoard.reset();
  ActiveSeqIndex = 0;
  PlaySeconds = 0.0f;
  m_dailyDay = 0;
}

// Starts a puzzle whose words, difficulty and seed are given from outside, leaving the player's
// selected mode and difficulty alone. False means the lists cannot supply it and the running game
// is untouched; true means the request was made, not that a board was produced.
bool WordSearchController::StartDaily(std::int64_t day, const std::string& categoryName, int difficultyIndex,
                                      std::uint64_t seed) {
  int category = -1;
  for (int i = 0; i < static_cast<int>(categoryInfos.size()); ++i)
    if (categoryInfos[i].categoryName == categoryName) category = i;
  int mode = -1;
  // Walking backwards leaves the lowest matching index in place: for timed, plain, plain the
  // result is 1.
  for (int i = static_cast<int>(modeInfos.size()) - 1; i >= 0; --i)
    if (!modeInfos[i].isTimed && !modeInfos[i].isSequential) mode = i;
  if (category < 0 || mode < 0 || difficultyIndex < 0 ||
      difficultyIndex >= static_cast<int>(difficultyInfos.size())) {
    wslog::Warning("[WordSearchController] The daily puzzle (", categoryName, ", difficulty ", difficultyIndex,
                   ") is not playable with this game's lists.");
    return false;
  }
  CurHint.reset();
  ResetForNewBoard(category);
  m_activeMode = mode;
  m_activeDifficulty = difficultyIndex;
  m_dailyDay = day;
  DailyBoardInput input;
  input.words = allCategoryWords[categoryName];
  input.difficulty = difficultyInfos[difficultyIndex];
  input.filterWords = filterWords;
  input.randomCharacters = randomCharacters;
  input.seed = seed;
  // Raising the counter makes results of earlier requests stale; the callback below compares its
  // captured value with it.
  const std::uint64_t generation = ++m_generation;
  SetActiveBoardState(BoardState::Generating);
  if (m_frameHost == nullptr) {
    OnBoardCreated(DailyBoard::Build(input));
    return true;
  }
  std::weak_ptr<bool> alive = m_alive;
  // The input is moved into the task and the build lambda captures nothing, so building reads no
  // controller state while the game goes on.
  AsyncTask<DailyBoardInput, std::optional<Board>>::Start(
      *m_frameHost, std::move(input), [](DailyBoardInput in) { return DailyBoard::Build(in); },
      [this, alive, generation](std::optional<Board> board) {
        const auto token = alive.lock();
        if (!token || !*token || generation != m_generation) return;
        OnBoardCreated(std::move(board));
      });
  return true;
}

void WordSearchController::CreateBoard(const CategoryInfo& categoryInfo) {
  // ActiveDifficulty() must not be null here; StartCategory has checked the selection and copied
  // it first.
  const DifficultyInfo& difficulty = *ActiveDifficulty();
  static const std::vector<std::string> kNoWords;
  auto it = allCategoryWords.find(categoryInfo.categoryName);
  // An unknown category yields an empty list instead of adding an entry to the map.
  const std::vector<std::string>& words = it != allCategoryWords.end() ? it->second : kNoWords;

  BoardConfig config;
  config.rowSize = difficulty.boardRowSize;
  config.columnSize = difficulty.boardColumnSize;
  config.directions = difficulty.directions;
  config.words = WordChooser::ChooseWords(words, difficulty.maxWords, difficulty.maxWordLength, m_random,
                                          WordLengthChoiceDivider);
  config.filterWords = filterWords;
  config.randomCharacters = randomCharacters;
  // Drawn after the words were chosen from the same source. Swapping the two draws would change
  // what a given seed produces.
  if (m_seed) config.seed = m_random.Engine()();
  GenerateBoard(std::move(config));
}

void WordSearchController::GenerateBoard(BoardConfig config) {
  const std::uint64_t generation = ++m_generation;
  // Set before the work is handed over: without a host OnBoardCreated runs inside this call, and
  // the state it sets must be the last one.
  SetActiveBoardState(BoardState::Generating);
  if (m_frameHost == nullptr) {
    wslog::Error("[WordSearchController] No frame host to deliver boards; generating on the main thread.");
    OnBoardCreated(BoardCreator::Generate(config));
    return;
  }
  if (!m_boardCreator) m_boardCreator = std::make_unique<BoardCreator>(*m_frameHost);
  std::weak_ptr<bool> alive = m_alive;
  m_boardCreator->CreateBoard(std::move(config), [this, alive, generation](std::optional<Board> board) {
    const auto token = alive.lock();
    if (!token || !*token) return;
    if (generation != m_generation) return;  // a newer game was started meanwhile
    OnBoardCreated(std::move(board));
  });
}

void WordSearchController::OnBoardCreated(std::optional<Board> board) {
  // On failure ActiveBoard stays empty, as ResetForNewBoard left it, and the state returns to
  // None.
  if (!board) {
    wslog::Error("[WordSearchController] Failed to create board.");
    SetActiveBoardState(BoardState::None);
    return;
  }
  // A daily board is ordered without a random source, while the mode's sort is handed m_random.
  // Either way the order is settled before SetActiveBoard, because the word list is filled from it
  // and sequential play follows usedWords by index.
  if (m_dailyDay != 0) {
    DailyBoard::Order(*board);
  } else if (const ModeInfo* mode = ActiveMode()) {
    WordSorter::Sort(board->usedWords, mode->sortType, m_random);
  }
  SetActiveBoard(std::move(*board));
}

void WordSearchController::SetActiveBoard(Board board) {
  // The grid and the word list are filled from the stored copy before the state change is
  // announced, so listeners find them ready.
  ActiveBoard = std::move(board);
  if (characterGrid != nullptr) characterGrid->Setup(*ActiveBoard);
  if (wordList != nullptr) wordList->Setup(*ActiveBoard, IsSequentialMode());
  SetActiveBoardState(BoardState::BoardActive);
}

void WordSearchController::SetActiveBoardState(BoardState state) {
  ActiveBoardState = state;
  // Raised even when the state stays the same, as when RestoreBoard sets up a board that was
  // loaded as active.
  OnBoardStateChanged.Invoke();
}

// ---- play ----

void WordSearchController::SetWordFound(const std::string& word) {
  // The word is a key without spaces. Keeping FoundWords free of duplicates lets its size alone
  // show below whether the board is complete.
  if (!IsWordFound(word)) FoundWords.push_back(word);
  if (wordList != nullptr) wordList->SetWordFound(word, false);
  if (IsTimedMode()) TimeLeft += ActiveDifficulty()->timedModeFoundBouns;
  OnWordFound.Invoke();
  // Checked after OnWordFound, so listeners hear of the last word before they hear that the board
  // is completed.
  if (ActiveBoard && FoundWords.size() == ActiveBoard->usedWords.size()) {
    SetActiveBoardState(BoardState::Completed);
  }
}

std::optional<std::string> WordSearchController::OnWordSelected(Position start, Position end) {
  if (!ActiveBoard) return std::nullopt;
  const Board& board = *ActiveBoard;
  // The signs give the direction and the larger distance the number of steps: from row 2, column 5
  // to row 5, column 2 the steps are +1 and -1 and count is 3, so four cells are read. Both ends
  // must share a row, column or diagonal, since the line follows from the start, signs and count
  // alone.
  const int rowStep = end.row == start.row ? 0 : (end.row > start.row ? 1 : -1);
  const int colStep = end.col == start.col ? 0 : (end.col > start.col ? 1 : -1);
  const int count = std::max(std::abs(end.row - start.row), std::abs(end.col - start.col));
  const std::u16string letters = board.ReadLine(start, rowStep, colStep, count + 1);
  if (letters.empty()) return std::nullopt;  // the line leaves the board
  // Both readings are compared, so a word also matches when it is selected from its last letter to
  // its first.
  const std::string forward = TextUtil::ToUtf8(letters);
  const std::string backward = TextUtil::ToUtf8(std::u16string(letters.rbegin(), letters.rend()));

  if (IsSequentialMode()) {
    // After the last word the index equals the list size and there is nothing left to match.
    if (ActiveSeqIndex < 0 || ActiveSeqIndex >= static_cast<int>(board.usedWords.size())) return std::nullopt;
    const std::string entry = board.usedWords[ActiveSeqIndex];
    const std::string target = TextUtil::RemoveSpaces(entry);
    if ((forward == target || backward == target) && !IsWordFound(target)) {
      // Moved on before SetWordFound raises its events, so listeners already see the next word as
      // the target.
      ++ActiveSeqIndex;
      SetWordFound(target);
      return entry;
    }
    return std::nullopt;
  }
  for (const auto& entry : board.usedWords) {
    // Matching uses the key but the entry is returned as written: cells reading ICECREAM match
    // "ICE CREAM" and return it with its space.
    const std::string w0 = TextUtil::RemoveSpaces(entry);
    if ((forward == w0 || backward == w0) && !IsWordFound(w0)) {
      const std::string found = entry;  // SetWordFound may end the board
      SetWordFound(w0);
      return found;
    }
  }
  return std::nullopt;
}

std::optional<WordPlacement> WordSearchController::GetHintWordPlacement() const {
  if (!ActiveBoard) return std::nullopt;
  std::vector<std::string> keys;
  // The order of the word list decides which unfound word is hinted first; without a list it is
  // the order on the board.
  if (wordList != nullptr) {
    for (const auto& e : wordList->GetWordListItem()) keys.push_back(e.key);
  } else {
    for (const auto& w : ActiveBoard->usedWords) keys.push_back(TextUtil::RemoveSpaces(w));
  }
  for (const auto& key : keys) {
    if (IsWordFound(key)) continue;
    for (const auto& p : ActiveBoard->wordPlacements) {
      if (p.word == key) return p;
    }
    // The first unfound word has no placement, so there is no hint; later words are not tried.
    return std::nullopt;
  }
  return std::nullopt;
}

void WordSearchController::HighlightHintWord() {
  // A hint already shown stays on its word until that word is found.
  if (!HasActiveHint()) CurHint = GetHintWordPlacement();
  MarkHint();
}

void WordSearchController::MarkHint() {
  if (!CurHint || characterGrid == nullptr) return;
  CharacterGridItem* cell = characterGrid->GetCharacterGridItemByRowCol(CurHint->startingPosition.row,
                                                                        CurHint->startingPosition.col);
  if (cell == nullptr) return;
  // An existing pulse is reused, so marking the same cell again does not add a second component.
  HintPulse& pulse = cell->GetGameObject().GetOrAddComponent<HintPulse>();
  pulse.animated = true;
}

void WordSearchController::FinishHint(CharacterGridItem* cell) {
  if (cell == nullptr) return;
  HintPulse* pulse = cell->GetGameObject().GetComponent<HintPulse>();
  // A cell that was never marked has no pulse and leaves the current hint as it is.
  if (pulse == nullptr) return;
  pulse->animated = false;
  CurHint.reset();
}

// ---- coins and time ----

void WordSearchController::ShowGold() {
  if (goldText != nullptr) goldText->SetText(std::to_string(Gold));
}

void WordSearchController::AddGold(int num) {
  Gold += num;
  ShowGold();
}

void WordSearchController::ConsumeGold(int num) {
  // The balance is not checked here, so the caller has to know that Gold covers num.
  Gold -= num;
  ShowGold();
}

void WordSearchController::AddLeftTime(float time) {
  // Found-word bonuses can take the clock past the start time; bought time
  // then adds nothing, but it never takes time away.
  float next = TimeLeft + std::max(0.0f, time);
  // With a start time of 60, 50 seconds plus 30 gives 60. At 75 seconds the capped value is also
  // 60, and the last line keeps 75.
  if (const DifficultyInfo* d = ActiveDifficulty()) next = std::min(next, d->timedModeStartTime);
  TimeLeft = std::max(TimeLeft, next);
}

void WordSearchController::Revive(float time) {
  // Works on a timed game that has run out, while its screen is showing. The clock is replaced,
  // not added to, so time must be above zero or the next Update with the board in front ends the
  // game again.
  if (!IsTimedMode() || ActiveBoardState != BoardState::TimesUp || CurrentScreenId() != "game") return;
  TimeLeft = time;
  SetActiveBoardState(BoardState::BoardActive);
}

// ---- shop ----

void WordSearchController::UpdateShopButtons() {
  // The free offer and the loading sign are shown in turn. Update repeats this while the shop is
  // open, because readiness can change meanwhile.
  const bool ready = AdService().IsRewardReady();
  if (shopFreeObject != nullptr) shopFreeObject->SetActive(ready);
  if (shopLoadingObject != nullptr) shopLoadingObject->SetActive(!ready);
}

void WordSearchController::ShowShop() {
  if (shopObject != nullptr) shopObject->SetActive(true);
  UpdateShopButtons();
  // This flag also stops the clocks through IsBoardInFront and keeps Update refreshing the
  // buttons.
  isShowShop = true;
}

void WordSearchController::CloseShop() {
  if (shopObject != nullptr) shopObject->SetActive(false);
  isShowShop = false;
}

void WordSearchController::ShowRewardedVideo(const std::string& name) {
  // Set before the request because the listener may be called at once; setting it afterwards would
  // undo the reset below and leave the clocks stopped.
  m_videoPending = true;
  std::weak_ptr<bool> alive = m_alive;
  AdService().ShowRewardedAd(
      [this, alive](AdFinishState state) {
        if (auto token = alive.lock(); token && *token) {
          // Reset before the result is handled, so that a new video started from there keeps its
          // own pending mark.
          m_videoPending = false;
          OnRewardedAdCompleted(state);
        }
      },
      name, true, "normal");
}

void WordSearchController::Purchase(const std::string& productId) {
  // This id stands for watching a video and is not passed to the store. The shop flag is set
  // because OnRewardedAdCompleted pays on it when there is no screen controller.
  if (productId == "Free") {
    isShowShop = true;
    ShowRewardedVideo("reward_icon");
    return;
  }
  AdService().PurchaseCoin(productId);
}

void WordSearchController::OnRewardedAdCompleted(AdFinishState state) {
  if (state == AdFinishState::ADState_RewardedAdSkip) {
    EventTracker().TrackEvent("RewardedAdSkipped", "1");
    if (m_screens != nullptr) m_screens->RewardedAdSkipped();
  } else if (state == AdFinishState::ADState_RewardedAdFailed) {
    EventTracker().TrackEvent("RewardedAdFailed", "1");
    if (m_screens != nullptr) m_screens->RewardedAdFailed();
  } else if (state == AdFinishState::ADState_RewardedAdCompleted) {
    EventTracker().TrackEvent("RewardedAdCompleted_", "1");
    // With a screen controller the reward is left to its AddReward; paying here as well would give
    // the coins twice.
    if (m_screens != nullptr) {
      m_screens->AddReward();
    } else if (isShowShop) {
      AddWatchAdsReward();  // no screens: the shop's reward is paid here
    }
  }
}

int WordSearchController::CoinsForProduct(const std::string& productID) const {
  for (const auto& package : coinPackages) {
    if (package.productId == productID) return package.coins;
  }
  // Zero means an unknown product, which OnPurchaseCoinCompleted logs instead of paying.
  return 0;
}

void WordSearchController::OnPurchaseCoinCompleted(const std::string& productID) {
  const int coins = CoinsForProduct(productID);
  if (coins > 0) {
    AddGold(coins);
  } else {
    wslog::Error("[WordSearchController] A purchase of the unknown product \"", productID, "\" paid nothing.");
  }
}

void WordSearchController::AddWatchAdsReward() {
  // While this popup is displayed IsBoardInFront is false, so the clocks wait until it is closed.
  if (finishWatchAdsPopup != nullptr) {
    if (auto* popup = finishWatchAdsPopup->GetComponent<engine::Popup>()) popup->Show(true);
  }
  AddGold(watchAdsCoin);
}

void WordSearchController::CloseFinishWatchAds() {
  if (finishWatchAdsPopup != nullptr) {
    if (auto* popup = finishWatchAdsPopup->GetComponent<engine::Popup>()) popup->Hide(true);
  }
}

void WordSearchController::ShowReceiveCoin() {
  if (showCoinText != nullptr) showCoinText->SetActive(false);
}

// ---- frame and lifecycle ----

void WordSearchController::Update() {
  if (ActiveBoardState == BoardState::BoardActive && IsBoardInFront()) PlaySeconds += GetClock().DeltaTime();
  if (IsTimedMode() && ActiveBoardState == BoardState::BoardActive && IsBoardInFront()) {
    TimeLeft -= GetClock().DeltaTime();
    // The state leaves BoardActive here, so the end is announced once. With 0.01 seconds left, a
    // frame of 0.016 takes the clock to -0.006, which TimeLeftInSeconds rounds up to 0.
    if (TimeLeft <= 0.0f) SetActiveBoardState(BoardState::TimesUp);
  }
  if (isShowShop) {
    UpdateShopButtons();
    if (shopLoadingImage != nullptr) {
      // Scaling by the frame time makes RotateSpeed a rate per second, independent of the frame
      // rate.
      shopLoadingImage->Transform().rotation -= static_cast<float>(RotateSpeed) * GetClock().DeltaTime();
    }
  }
}

void WordSearchController::OnApplicationPause(bool paused) {
  // The system may end a paused app without a regular shutdown, so progress is written now.
  if (paused) Save();
}

void WordSearchController::OnDestroy() {
  // A duplicate refused by Awake has m_awoken false and does not write its empty state over the
  // save file.
  if (m_awoken) Save();
  SingletonComponent::OnDestroy();
}

// ---- save file ----

void WordSearchController::Save() {
  SaveData d;
  // A missing selection is written as 0, while the active indices below use -1 for "no game".
  d.SelectedModeIndex = std::max(0, m_selectedMode);
  d.SelectedDifficultyIndex = std::max(0, m_selectedDifficulty);
  d.ActiveModeIndex = ActiveMode() != nullptr ? m_activeMode : -1;
  d.ActiveDifficultyIndex = ActiveDifficulty() != nullptr ? m_activeDifficulty : -1;
  d.ActiveCategoryIndex = ActiveCategory() != nullptr ? m_activeCategory : -1;
  d.ActiveBoardState = static_cast<int>(ActiveBoardState);
  d.ActiveSeqIndex = ActiveSeqIndex;
  d.TimeLeft = TimeLeft;
  d.LevelsToStartBeforeAd = LevelsToStartBeforeAd;
  d.Gold = Gold;
  d.FoundWords = FoundWords;
  d.ActiveBoard = ActiveBoard;
  // The word is enough, since LoadSave looks its placement up on the saved board.
  if (HasActiveHint()) d.HintWord = CurHint->word;
  std::string error;
  if (!SaveFile::WriteAtomically(SaveFilePath(), SaveFile::ToJsonString(d), &error)) {
    wslog::Error("[WordSearchController] Failed to write the save file: ", error);
  }
}

void WordSearchController::LoadSave() {
  const auto loaded = SaveFile::Load(SaveFilePath());
  if (loaded.status != SaveFile::LoadStatus::Loaded) return;
  const SaveData& d = loaded.data;
  // Coins are restored before the game is checked, so they survive when the saved game cannot be
  // continued.
  Gold = d.Gold;
  ShowGold();
  auto inside = [](int index, std::size_t size) { return index >= 0 && index < static_cast<int>(size); };
  if (inside(d.SelectedModeIndex, modeInfos.size())) m_selectedMode = d.SelectedModeIndex;
  if (inside(d.SelectedDifficultyIndex, difficultyInfos.size()))
    m_selectedDifficulty = d.SelectedDifficultyIndex;
  if (d.ActiveModeIndex != -1 && inside(d.ActiveModeIndex, modeInfos.size()))
    m_activeMode = d.ActiveModeIndex;
  if (d.ActiveDifficultyIndex != -1 && inside(d.ActiveDifficultyIndex, difficultyInfos.size())) {
    m_activeDifficulty = d.ActiveDifficultyIndex;
  }
  if (d.ActiveCategoryIndex != -1 && inside(d.ActiveCategoryIndex, categoryInfos.size())) {
    m_activeCategory = d.ActiveCategoryIndex;
  }
  // A game needs all three indices. If the content has since lost its category, for example, the
  // board, clock and found words in the file are ignored.
  if (ActiveMode() == nullptr || ActiveDifficulty() == nullptr || ActiveCategory() == nullptr) return;
  // The number is checked before the cast, so a value such as 7 becomes None instead of a state
  // outside the enum.
  ActiveBoardState = (d.ActiveBoardState >= 0 && d.ActiveBoardState <= 4)
                         ? static_cast<BoardState>(d.ActiveBoardState)
                         : BoardState::None;
  ActiveSeqIndex = d.ActiveSeqIndex;
  TimeLeft = d.TimeLeft;
  LevelsToStartBeforeAd = d.LevelsToStartBeforeAd;
  for (const auto& w : d.FoundWords) {
    // A word stored twice would count twice in SetWordFound's size comparison and complete the
    // board with a word still missing.
    if (!IsWordFound(w)) FoundWords.push_back(w);
  }
  if (d.ActiveBoard) ActiveBoard = d.ActiveBoard;
  // A generation cut short by leaving the app, or a game whose board did not
  // survive, cannot go on: no game is shown.
  if (ActiveBoardState == BoardState::Generating || (!ActiveBoard && ActiveBoardState != BoardState::None)) {
    ActiveBoardState = BoardState::None;
  }
  if (!ActiveBoard) {
    FoundWords.clear();
    return;
  }
  // This runs before the hint is restored, because HasActiveHint depends on the found words that
  // remain.
  DropWordsNotOnTheBoard();
  if (!d.HintWord.empty()) {
    for (const auto& p : ActiveBoard->wordPlacements) {
      if (p.word == d.HintWord) CurHint = p;
    }
    // A hint whose word has already been found is dropped.
    if (!HasActiveHint()) CurHint.reset();
  }
}

void WordSearchController::DropWordsNotOnTheBoard() {
  // A save file comes from the disk: found words must be words of its board,
  // or a made-up list would complete the board early.
  std::vector<std::string> keys;
  // Requires an active board. The keys keep the order of usedWords, which the sequential branch
  // below relies on.
  for (const auto& w : ActiveBoard->usedWords) keys.push_back(TextUtil::RemoveSpaces(w));
  std::vector<std::string> kept;
  for (const auto& w : FoundWords) {
    if (std::find(keys.begin(), keys.end(), w) != keys.end()) {
      kept.push_back(w);
    } else {
      wslog::Warning("[WordSearchController] The saved found word \"", w, "\" is not on the board; dropped.");
    }
  }
  FoundWords = std::move(kept);
  // The saved index is replaced by a count from the start: with the first two of five words found,
  // the next index is 2.
  if (IsSequentialMode()) {
    // The next word to find follows the words found in order.
    int next = 0;
    while (next < static_cast<int>(keys.size()) && IsWordFound(keys[next])) ++next;
    ActiveSeqIndex = next;
  } else {
    // The upper bound is the list size itself, one past the last word, which is also the value
    // after the last word is found.
    ActiveSeqIndex = std::clamp(ActiveSeqIndex, 0, static_cast<int>(keys.size()));
  }
}

void WordSearchController::HighlightSavedWords() {
  if (!ActiveBoard) return;
  const std::vector<std::string> found = FoundWords;
  for (const auto& word : found) {
    // Marks the word on the list directly; going through SetWordFound would add the time bonus
    // again and raise OnWordFound for an old word.
    if (wordList != nullptr) wordList->SetWordFound(word, true);
    if (characterGrid == nullptr) continue;
    for (const auto& p : ActiveBoard->wordPlacements) {
      if (p.word == word) characterGrid->HighlightWord(p.startingPosition, p.EndPosition(), false);
    }
  }
}

int WordSearchController::SortWordsAlphabetically(const std::string& a, const std::string& b) {
  return WordSorter::SortWordsAlphabetically(a, b);
}

int WordSearchController::SortWordsByLength(const std::string& a, const std::string& b) {
  return WordSorter::SortWordsByLength(a, b);
}

}  // namespace game
