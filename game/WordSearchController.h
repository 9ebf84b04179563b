#pragma once
// The centre of the word-search game: configuration, the word lists, the
// game in progress (selection, board, found words, timed-mode clock, state),
// the player's coins and the small coin shop. One instance, reached through
// WordSearchController::Instance().

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Event.h"
#include "game/AdFinishState.h"
#include "game/BoardState.h"
#include "game/CategoryInfo.h"
#include "game/CoinCatalogue.h"
#include "game/DifficultyInfo.h"
#include "game/ModeInfo.h"
#include "game/Random.h"
#include "game/SingletonComponent.h"
#include "game/board/Board.h"
#include "game/board/BoardConfig.h"
#include "game/board/IFrameHost.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class BoardCreator;
class CharacterGrid;
class CharacterGridItem;
class IAdService;
class IEventTracker;
class IScreenHost;
class WordList;
struct GameContent;

class WordSearchController : public SingletonComponent<WordSearchController> {
 public:
  static constexpr int WordLengthChoiceDivider = 3;

  WordSearchController();
  ~WordSearchController() override;

  // ---- configuration (set before the component wakes) ----
  CharacterGrid* characterGrid = nullptr;
  WordList* wordList = nullptr;
  std::string randomCharacters = "abcdefghijklmnopqrstuvwxyz";
  std::vector<ModeInfo> modeInfos;
  std::vector<DifficultyInfo> difficultyInfos;
  std::vector<CategoryInfo> categoryInfos;
  std::vector<std::string> filterWords;
  engine::GameObject* finishWatchAdsPopup = nullptr;  // carries an engine Popup
  engine::Text* goldText = nullptr;
  engine::GameObject* shopObject = nullptr;
  engine::GameObject* shopFreeObject = nullptr;
  engine::GameObject* shopLoadingObject = nullptr;
  engine::GameObject* shopLoadingImage = nullptr;
  engine::GameObject* showCoinText = nullptr;
  int RotateSpeed = 180;  // spinner, degrees per second
  int watchAdsCoin = 20;  // coins of the shop's free video
  // The coin packages on sale (CoinCatalogue); read when the controller wakes
  // unless set before.
  std::vector<CoinPackage> coinPackages;

  // Services and settings every controller starts with (set by the app's
  // wiring before the game scene is built); the setters below override them.
  struct Environment {
    std::string dataFolder = ".";
    IAdService* ads = nullptr;
    IEventTracker* tracker = nullptr;
    IScreenHost* screens = nullptr;
    std::optional<std::uint64_t> seed;
    // True while something outside the game (a cash view, a red packet)
    // covers the board; empty: nothing ever does.
    std::function<bool()> boardCovered;
  };
  [[nodiscard]] static Environment& Defaults();

  // Copies modes, difficulties, categories, filter words, fill letters and
  // the shop values from the configuration file. Without it the controller
  // reads the configuration file itself when it wakes.
  void ApplyContent(const GameContent& content);
  [[nodiscard]] bool ContentApplied() const { return m_contentApplied; }
  // Where "/save_data.json" lives (the app's private data folder).
  void SetDataFolder(std::string folder) { m_dataFolder = std::move(folder); }
  // Services; any left null uses a stand-in (no ads, no events, no screens).
  void SetAdService(IAdService* ads);
  void SetEventTracker(IEventTracker* tracker) { m_tracker = tracker; }
  void SetScreenHost(IScreenHost* screens) { m_screens = screens; }
  void SetBoardCoveredCheck(std::function<bool()> covered) { m_boardCovered = std::move(covered); }
  // Runs board generation's per-frame hand-back; by default an engine
  // object per generation.
  void SetFrameHost(IFrameHost* host);
  // Fixed random seed (tests); the clock otherwise.
  void SetSeed(std::uint64_t seed);
  // Word files are read through this; by default the engine's resources.
  using TextReader = std::function<std::optional<std::string>(const std::string& path)>;
  void SetTextReader(TextReader reader) { m_readText = std::move(reader); }

  [[nodiscard]] IAdService& AdService() const;
  [[nodiscard]] IEventTracker& EventTracker() const;
  [[nodiscard]] IScreenHost* ScreenHost() const { return m_screens; }
  [[nodiscard]] std::string CurrentScreenId() const;

  // ---- the game in progress ----
  [[nodiscard]] const ModeInfo* SelectedMode() const { return Pick(modeInfos, m_selectedMode); }
  [[nodiscard]] const DifficultyInfo* SelectedDifficulty() const {
    return Pick(difficultyInfos, m_selectedDifficulty);
  }
  [[nodiscard]] const ModeInfo* ActiveMode() const { return Pick(modeInfos, m_activeMode); }
  [[nodiscard]] const DifficultyInfo* ActiveDifficulty() const {
    return Pick(difficultyInfos, m_activeDifficulty);
  }
  [[nodiscard]] const CategoryInfo* ActiveCategory() const { return Pick(categoryInfos, m_activeCategory); }
  // Indices into the lists; -1 when none.
  [[nodiscard]] int SelectedModeIndex() const { return m_selectedMode; }
  [[nodiscard]] int SelectedDifficultyIndex() const { return m_selectedDifficulty; }
  [[nodiscard]] int ActiveModeIndex() const { return m_activeMode; }
  [[nodiscard]] int ActiveDifficultyIndex() const { return m_activeDifficulty; }
  [[nodiscard]] int ActiveCategoryIndex() const { return m_activeCategory; }

  std::optional<Board> ActiveBoard;
  BoardState ActiveBoardState = BoardState::None;
  int ActiveSeqIndex = 0;               // sequential mode: index into usedWords of the next word
  std::vector<std::string> FoundWords;  // without spaces, in the order found
  float TimeLeft = 0.0f;                // seconds
  int LevelsToStartBeforeAd = 0;        // kept and saved only
  int Gold = 0;
  std::optional<WordPlacement> CurHint;
  float PlaySeconds = 0.0f;  // time the board was in front of the player
  bool isShowShop = false;
  std::map<std::string, std::vector<std::string>> allCategoryWords;

  [[nodiscard]] int TimeLeftInSeconds() const;
  // The board is in front of the player: the game screen is shown and no
  // shop, popup, video or view covers it. The timed clock runs only then.
  [[nodiscard]] bool IsBoardInFront() const;
  // A rewarded video asked for by the game is still playing.
  [[nodiscard]] bool IsVideoPlaying() const { return m_videoPending; }
  // The hint shown on the board is for a word still to find.
  [[nodiscard]] bool HasActiveHint() const;
  [[nodiscard]] bool IsTimedMode() const { return ActiveMode() != nullptr && ActiveMode()->isTimed; }
  [[nodiscard]] bool IsSequentialMode() const {
    return ActiveMode() != nullptr && ActiveMode()->isSequential;
  }
  [[nodiscard]] bool IsBoardActive() const { return ActiveBoardState == BoardState::BoardActive; }
  [[nodiscard]] bool IsWordFound(const std::string& key) const;
  [[nodiscard]] std::string SaveFilePath() const;

  // Raised after every state change / every found word.
  engine::Event<> OnBoardStateChanged;
  engine::Event<> OnWordFound;
  // Raised when the player pays for a hint.
  engine::Event<> OnHintBought;

  // ---- operations ----
  void SetSelectedMode(int modeIndex);
  void SetSelectedDifficulty(int difficultyIndex);
  void StartCategory(int categoryIndex);
  void StartCategory(const CategoryInfo& categoryInfo);
  // Starts the daily puzzle of server day `day`: the board of `seed` in the
  // first untimed, unordered mode. False (nothing changed) when the category,
  // the difficulty or such a mode is unknown here.
  bool StartDaily(std::int64_t day, const std::string& categoryName, int difficultyIndex, std::uint64_t seed);
  // The server day of the daily puzzle in play; 0 for any other board.
  [[nodiscard]] std::int64_t DailyDay() const { return m_dailyDay; }
  // Records a found word (without spaces).
  void SetWordFound(const std::string& word);
  // The board word read between two cells (either way round), as listed
  // (spaces kept); nothing when it is not a word still to find.
  [[nodiscard]] std::optional<std::string> OnWordSelected(Position start, Position end);
  [[nodiscard]] std::optional<WordPlacement> GetHintWordPlacement() const;
  void HighlightHintWord();
  void FinishHint(CharacterGridItem* cell);

  // Shows a rewarded video for the place `name`; its result goes to
  // OnRewardedAdCompleted, also when no video could be shown.
  void ShowRewardedVideo(const std::string& name);

  void AddGold(int num);
  void ConsumeGold(int num);
  // Adds seconds, up to the difficulty's start time; never lowers the clock.
  void AddLeftTime(float time);
  // Timed mode after time-up on the game screen only: clock = time, board active.
  void Revive(float time);
  void SetActiveBoardState(BoardState state);
  void SetActiveBoard(Board board);

  void ShowShop();
  void CloseShop();
  // "Free": a rewarded video; any other product: a coin purchase.
  void Purchase(const std::string& productId);
  void OnRewardedAdCompleted(AdFinishState state);
  void OnPurchaseCoinCompleted(const std::string& productID);
  void AddWatchAdsReward();
  void CloseFinishWatchAds();
  void ShowReceiveCoin();
  // Coins of a coin package; 0 for an unknown product.
  [[nodiscard]] int CoinsForProduct(const std::string& productID) const;
  // Shown in the shop when a purchase did not go through.
  engine::Event<std::string> OnPurchaseFailed;

  void Save();
  void LoadSave();
  void HighlightSavedWords();

  // Sorting of a board's words by the active mode.
  [[nodiscard]] static int SortWordsAlphabetically(const std::string& a, const std::string& b);
  [[nodiscard]] static int SortWordsByLength(const std::string& a, const std::string& b);

  // Engine lifecycle. Template fields: object paths "characterGrid",
  // "wordList", "goldText", "finishWatchAdsPopup", "shopObject",
  // "shopFreeObject", "shopLoadingObject", "shopLoadingImage", "showCoinText";
  // "content" (configuration file path).
  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  template <typename T>
  static const T* Pick(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
  }
  void LoadCategoryWords();
  void CreateBoard(const CategoryInfo& categoryInfo);
  void GenerateBoard(BoardConfig config);
  void ResetForNewBoard(int categoryIndex);
  void OnBoardCreated(std::optional<Board> board);
  void UpdateShopButtons();
  void ShowGold();
  engine::Routine RestoreBoard();
  void MarkHint();
  void DropWordsNotOnTheBoard();

  int m_selectedMode = -1;
  int m_selectedDifficulty = -1;
  int m_activeMode = -1;
  int m_activeDifficulty = -1;
  int m_activeCategory = -1;
  std::int64_t m_dailyDay = 0;
  std::string m_dataFolder = ".";
  IAdService* m_ads = nullptr;
  IEventTracker* m_tracker = nullptr;
  IScreenHost* m_screens = nullptr;
  IFrameHost* m_frameHost = nullptr;
  std::unique_ptr<IFrameHost> m_engineHost;  // per-generation objects under the scene root
  std::unique_ptr<IAdService> m_nullAds;
  std::unique_ptr<IEventTracker> m_nullTracker;
  std::unique_ptr<BoardCreator> m_boardCreator;
  TextReader m_readText;
  Random m_random;
  std::optional<std::uint64_t> m_seed;
  std::uint64_t m_generation = 0;  // boards requested; a late board of an older request is dropped
  engine::ScopedConnection m_purchaseConnection;
  engine::ScopedConnection m_purchaseFailedConnection;
  engine::ScopedConnection m_backConnection;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  std::string m_contentPath;
  bool m_contentApplied = false;
  bool m_awoken = false;
  bool m_videoPending = false;
  std::function<bool()> m_boardCovered;
};

}  // namespace game
