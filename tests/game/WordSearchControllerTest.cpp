/*
 * Drives the word search controller through start-up, play, timing, hints, purchases, saving and
 * restoring, and checks the grid and the word list along with it. A test changes the fixture's
 * files, content or step before Start, then picks a mode and a category with StartGame and moves
 * time on with Frames. For a restart, it saves, drops the engine and calls Start again on the same
 * save path, so what comes back has been through the file. Pointers to cells or entries do not
 * outlive that reset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/Log.h"
#include "engine/tween/Popup.h"
#include "game/TextUtil.h"
#include "game/WordSearchController.h"
#include "game/grid/HintPulse.h"
#include "game/save/SaveFile.h"
#include "tests/game/GameFixture.h"

namespace game {
namespace {

using gametest::GameFixture;

class WordSearchControllerTest : public GameFixture {};

TEST_F(WordSearchControllerTest, StartUpDefaultsAndCleaning) {
  files["pets"] = "cat\r\ndog\ncat\nhippopotamus";
  wslog::Capture log;
  Start();
  EXPECT_EQ(controller->SelectedModeIndex(), 1);  // the second mode, not the first
  EXPECT_EQ(controller->SelectedDifficultyIndex(), 0);
  // Of the two "cat" lines the earlier is dropped and the later stays, which puts "dog" first. The
  // carriage return is stripped, or the two would not count as equal. "hippopotamus", with 12
  // letters, is too long and is left out.
  EXPECT_EQ(controller->allCategoryWords["Pets"], (std::vector<std::string>{"dog", "cat"}));
  EXPECT_TRUE(log.Contains("[WordSearchController] Save file location: " + SavePath()));
  EXPECT_TRUE(log.Contains("A category word is duplicated. Category: Pets, Word: cat"));
  EXPECT_TRUE(log.Contains("longer than the longest possible word"));
  EXPECT_EQ(controller->ActiveBoardState, BoardState::None);
}

TEST_F(WordSearchControllerTest, MissingConfigurationIsLoggedAndStartDoesNothing) {
  // Must be emptied before Start, which is where the missing entries are reported.
  content.modeInfos.clear();
  content.difficultyInfos.clear();
  wslog::Capture log;
  Start();
  EXPECT_TRUE(log.Contains("[WordSearchController] There are no Mode Infos set in the inspector."));
  EXPECT_TRUE(log.Contains("[WordSearchController] There are no Difficulty Infos set in the inspector."));
  int changes = 0;
  auto c = controller->OnBoardStateChanged.Connect([&] { ++changes; });
  // With no difficulty to choose, the call must stop before it touches the state: no signal is
  // sent and no category becomes active.
  controller->StartCategory(0);
  EXPECT_TRUE(log.Contains("Cannot start a category because there is no selected difficult."));
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(controller->ActiveCategory(), nullptr);
}

TEST_F(WordSearchControllerTest, CategoryGoesThroughGeneratingToActiveAndWordsAreSortedByMode) {
  Start();
  std::vector<BoardState> seen;
  // Reads the state inside the handler, so the list holds what a listener sees at each signal, and
  // not just the final state.
  auto c = controller->OnBoardStateChanged.Connect([&] { seen.push_back(controller->ActiveBoardState); });
  StartGame(1, 0);  // Timed: sorted by length
  EXPECT_EQ(seen, (std::vector<BoardState>{BoardState::Generating, BoardState::BoardActive}));
  const auto& words = controller->ActiveBoard->usedWords;
  EXPECT_EQ(words.size(), 6u);  // maxWords of the difficulty
  // Words of equal length may stand in either order; only the lengths have to rise.
  EXPECT_TRUE(std::is_sorted(words.begin(), words.end(), [](const auto& a, const auto& b) {
    return TextUtil::Length(a) < TextUtil::Length(b);
  }));
  EXPECT_EQ(controller->TimeLeft, 100.0f);
  // The grid shows the board, upper-cased; the list has one entry per word.
  EXPECT_EQ(grid->GetCharacterGridItemByRowCol(7, 7) != nullptr, true);
  // Rows count from 0 and row 7 is the last here, so this is just outside, where the grid answers
  // with null.
  EXPECT_EQ(grid->GetCharacterGridItemByRowCol(8, 0), nullptr);
  EXPECT_EQ(list->GetWordListItem().size(), 6u);

  StartGame(2, 0);  // Sequential: alphabetical
  EXPECT_TRUE(
      std::is_sorted(controller->ActiveBoard->usedWords.begin(), controller->ActiveBoard->usedWords.end()));
}

TEST_F(WordSearchControllerTest, SelectionMatchesForwardAndBackwardAndCompletesTheBoard) {
  Start();
  StartGame(0, 1);  // Casual, the phrases
  int found = 0;
  auto c = controller->OnWordFound.Connect([&] { ++found; });
  const auto used = controller->ActiveBoard->usedWords;
  ASSERT_EQ(used.size(), 3u);
  for (std::size_t i = 0; i < used.size(); ++i) {
    const std::string key = TextUtil::RemoveSpaces(used[i]);
    const WordPlacement p = PlacementOf(key);
    // Every second word is traced from its end to its start, so one game covers both directions.
    const bool backwards = i % 2 == 1;
    const Position a = backwards ? p.EndPosition() : p.startingPosition;
    const Position b = backwards ? p.startingPosition : p.EndPosition();
    // The word comes back as listed, with its spaces, while placements and found words are looked
    // up by the key without them.
    EXPECT_EQ(controller->OnWordSelected(a, b), std::optional<std::string>(used[i])) << used[i];
    // Selecting the same cells again must not count, or the three words would raise the signal
    // more than three times.
    EXPECT_EQ(controller->OnWordSelected(a, b), std::nullopt) << "found twice";
    EXPECT_TRUE(controller->IsWordFound(key));
  }
  EXPECT_EQ(found, 3);
  EXPECT_EQ(controller->ActiveBoardState, BoardState::Completed);
  EXPECT_EQ(controller->OnWordSelected({0, 0}, {7, 3}), std::nullopt);  // not a line: nothing read
}

TEST_F(WordSearchControllerTest, SequentialModeAcceptsOnlyTheCurrentWord) {
  Start();
  StartGame(2, 0);
  const auto used = controller->ActiveBoard->usedWords;
  // The second word is tried too early on purpose. The same cells are refused now and accepted at
  // the end, so it is the turn that decides and not the selection.
  const WordPlacement second = PlacementOf(used[1]);
  EXPECT_EQ(controller->OnWordSelected(second.startingPosition, second.EndPosition()), std::nullopt);
  EXPECT_EQ(controller->ActiveSeqIndex, 0);
  const WordPlacement first = PlacementOf(used[0]);
  EXPECT_EQ(controller->OnWordSelected(first.EndPosition(), first.startingPosition), std::optional(used[0]));
  EXPECT_EQ(controller->ActiveSeqIndex, 1);
  EXPECT_EQ(list->CurrentSequentialWord(), used[1]);
  EXPECT_EQ(controller->OnWordSelected(second.startingPosition, second.EndPosition()),
            std::optional(used[1]));
}

TEST_F(WordSearchControllerTest, TimedClockRunsOnlyOnTheGameScreenAndRevives) {
  // Each frame now lasts 10 s, which lets a few frames use up the clock. It is set before Start.
  m_step = 10.0f;
  Start();
  StartGame(1, 0);
  screens.screen = "main";
  Frames(3);
  EXPECT_EQ(controller->TimeLeft, 100.0f);  // stopped off the game screen
  screens.screen = "game";
  Frames(2);
  EXPECT_FLOAT_EQ(controller->TimeLeft, 80.0f);
  controller->Revive(30.0f);
  EXPECT_EQ(controller->ActiveBoardState, BoardState::BoardActive);  // only after time-up
  int changes = 0;
  auto c = controller->OnBoardStateChanged.Connect([&] { ++changes; });
  // Ten frames are 100 s against the 80 s left, so the clock runs out early and the frames after
  // that must not signal again.
  Frames(10);
  EXPECT_EQ(controller->ActiveBoardState, BoardState::TimesUp);
  EXPECT_EQ(changes, 1);
  screens.screen = "main";
  controller->Revive(30.0f);
  EXPECT_EQ(controller->ActiveBoardState, BoardState::TimesUp);  // not on the game screen
  screens.screen = "game";
  controller->Revive(30.0f);
  EXPECT_EQ(controller->ActiveBoardState, BoardState::BoardActive);
  // Revive starts from an empty clock, so the time left is exactly the 30 s given.
  EXPECT_EQ(controller->TimeLeft, 30.0f);
  EXPECT_EQ(controller->TimeLeftInSeconds(), 30);
}

// Bought time is capped at the start time, but it never lowers a clock that
// found-word bonuses took past it (4:02 left, pay, 4:00 left).
TEST_F(WordSearchControllerTest, BoughtTimeNeverLowersTheClock) {
  Start();
  StartGame(1, 0);
  const WordPlacement p = PlacementOf(TextUtil::RemoveSpaces(controller->ActiveBoard->usedWords[0]));
  ASSERT_TRUE(controller->OnWordSelected(p.startingPosition, p.EndPosition()).has_value());
  EXPECT_FLOAT_EQ(controller->TimeLeft, 110.0f) << "the found bonus may pass the start time";
  // The result is capped at the start time of 100, so 90 + 30 gives 100 and not 120. A clock
  // already past the cap is left alone: 110 + 5 stays 110. A negative amount changes nothing, so
  // 40 stays 40.
  struct Case {
    float before, added, after;
  };
  // The start time of the fixture's difficulty is 100 s.
  const Case cases[] = {{50, 30, 80},  {90, 30, 100},  {100, 30, 100},
                        {110, 5, 110}, {102, 30, 102}, {40, -5, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " + " << c.added);
    controller->TimeLeft = c.before;
    controller->AddLeftTime(c.added);
    EXPECT_FLOAT_EQ(controller->TimeLeft, c.after);
  }
}

// The timed clock runs only while the board is in front of the player: not
// during a video, the shop, a popup over the board or a view of the cash side.
TEST_F(WordSearchControllerTest, ClockRunsOnlyWhileTheBoardIsInFront) {
  Start();
  StartGame(1, 0);
  engine::GameObject& popupObject = m_engine->Root().AddChild("coinsAdded");
  auto& popup = popupObject.AddComponent<engine::Popup>();
  // The controller looks at this object to tell whether its popup covers the board, so it has to
  // point at the one the test opens and closes.
  controller->finishWatchAdsPopup = &popupObject;
  bool viewOpen = false;
  // The check reads viewOpen by reference, so the test can change the answer later by setting the
  // variable.
  controller->SetBoardCoveredCheck([&] { return viewOpen; });
  // Ten frames of 0.1 s should take about 1 s off the clock. Half of that as the limit keeps
  // rounding from deciding the result.
  const auto runs = [&] {
    const float before = controller->TimeLeft;
    Frames(10);
    return controller->TimeLeft < before - 0.5f;
  };
  EXPECT_TRUE(runs());

  struct Case {
    const char* cover;
    std::function<void()> open, close;
  };
  const Case cases[] = {
      {"video", [&] { controller->ShowRewardedVideo("reward_icon"); },
       [&] { ads.lastListener(AdFinishState::ADState_RewardedAdCompleted); }},
      {"video that could not be shown", [&] { controller->ShowRewardedVideo("reward_icon"); },
       [&] { ads.lastListener(AdFinishState::ADState_RewardedAdFailed); }},
      {"shop", [&] { controller->ShowShop(); }, [&] { controller->CloseShop(); }},
      {"coins-added popup", [&] { popup.Show(false); }, [&] { popup.Hide(false); }},
      {"cash view", [&] { viewOpen = true; }, [&] { viewOpen = false; }},
      {"another screen", [&] { screens.screen = "main"; }, [&] { screens.screen = "game"; }},
  };
  // The covers share one game, so each close must fully undo its open. That includes the video
  // that failed: its listener has to free the clock as the completed one does, or the board would
  // stay frozen.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cover);
    c.open();
    EXPECT_FALSE(controller->IsBoardInFront());
    EXPECT_FALSE(runs());
    c.close();
    EXPECT_TRUE(controller->IsBoardInFront());
    EXPECT_TRUE(runs());
  }
  EXPECT_EQ(controller->ActiveBoardState, BoardState::BoardActive);
}

// Found words of a save file that are not words of its board are dropped,
// so a made-up list cannot complete the board.
TEST_F(WordSearchControllerTest, SavedFoundWordsNotOnTheBoardAreDropped) {
  Start();
  StartGame(0, 0);
  const auto used = controller->ActiveBoard->usedWords;
  controller->Save();
  // The old game must be gone before its file is edited, so that it cannot write over the change.
  m_engine.reset();
  const std::string text = [&] {
    std::ifstream in(SavePath());
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }();
  auto data = SaveFile::Parse(text);
  ASSERT_TRUE(data);
  // Mixes one real word, given twice, with words that are not on the board.
  data->FoundWords = {"madeup", used[0], "zebra", "", used[0]};
  // Adds one name fewer than the board has words. With the five entries above, a board of 6 words
  // gets a list of 10, so a check that merely counted the entries would take the board for
  // completed.
  for (std::size_t i = 0; i + 1 < used.size(); ++i) data->FoundWords.push_back("fake" + std::to_string(i));
  std::string error;
  ASSERT_TRUE(SaveFile::WriteAtomically(SavePath(), SaveFile::ToJsonString(*data), &error)) << error;

  wslog::Capture log;
  Start();
  Frames(3);
  // The repeat of the real word is dropped as well, so one entry is left and the board stays
  // active.
  EXPECT_EQ(controller->FoundWords, std::vector<std::string>{used[0]});
  EXPECT_EQ(controller->ActiveBoardState, BoardState::BoardActive);
  EXPECT_TRUE(log.Contains("\"madeup\" is not on the board"));
}

TEST_F(WordSearchControllerTest, HintPulsesTheFirstLetterUntilTheWordIsTraced) {
  Start();
  StartGame(0, 0);
  const std::string firstListed = list->GetWordListItem().front().key;
  const WordPlacement p = PlacementOf(firstListed);
  // The hint goes to the first word of the list that is not found yet, in the order the list shows
  // them.
  EXPECT_EQ(controller->GetHintWordPlacement(), std::optional(p));
  controller->HighlightHintWord();
  ASSERT_TRUE(controller->CurHint.has_value());
  auto* cell = grid->GetCharacterGridItemByRowCol(p.startingPosition.row, p.startingPosition.col);
  // The pulse is a component on the cell of the word's first letter, and it stays there when it
  // stops, which is why it can still be read after the drag.
  auto* pulse = cell->GetGameObject().GetComponent<HintPulse>();
  ASSERT_NE(pulse, nullptr);
  EXPECT_TRUE(pulse->animated);
  // Goes through the grid's own input and not OnWordSelected, so it also covers the way from a
  // drag to the controller.
  Drag(p.EndPosition(), p.startingPosition);  // traced backwards through the grid
  EXPECT_TRUE(controller->IsWordFound(firstListed));
  EXPECT_FALSE(pulse->animated);
  EXPECT_FALSE(controller->CurHint.has_value());
  // The next hint is the next listed word not yet found.
  EXPECT_EQ(controller->GetHintWordPlacement()->word, list->GetWordListItem()[1].key);
}

// A hint stays on its word until that word is found, is marked with a ring,
// and is still shown after a restart.
TEST_F(WordSearchControllerTest, HintStaysOnItsWordIsRingedAndSurvivesARestart) {
  Start();
  StartGame(0, 0);
  controller->HighlightHintWord();
  ASSERT_TRUE(controller->HasActiveHint());
  const WordPlacement hinted = *controller->CurHint;
  // Finding another word first does not move the hint.
  const std::string other = list->GetWordListItem()[1].key;
  ASSERT_NE(other, hinted.word);
  const WordPlacement q = PlacementOf(other);
  ASSERT_TRUE(controller->OnWordSelected(q.startingPosition, q.EndPosition()).has_value());
  // Asking again while a hint is active must keep the same word, even though another word has been
  // found since.
  controller->HighlightHintWord();
  EXPECT_EQ(controller->CurHint, std::optional(hinted));
  Frames(1);
  // Looks the cell up on each call, because the restart builds a new grid and pointers into the
  // old one are dead. A cell or pulse that is missing gives null, just like a missing ring.
  auto ringOf = [&](const WordPlacement& p) -> engine::GameObject* {
    auto* cell = grid->GetCharacterGridItemByRowCol(p.startingPosition.row, p.startingPosition.col);
    auto* pulse = cell ? cell->GetGameObject().GetComponent<HintPulse>() : nullptr;
    return pulse ? pulse->Ring() : nullptr;
  };
  ASSERT_NE(ringOf(hinted), nullptr) << "the hinted letter carries a ring";

  controller->Save();
  m_engine.reset();
  Start();
  // The board and its hint are restored some frames after Start, so they cannot be checked
  // straight away.
  Frames(4);
  ASSERT_TRUE(controller->HasActiveHint());
  EXPECT_EQ(controller->CurHint, std::optional(hinted));
  EXPECT_NE(ringOf(hinted), nullptr);

  Drag(hinted.startingPosition, hinted.EndPosition());
  EXPECT_FALSE(controller->HasActiveHint());
  Frames(1);
  EXPECT_EQ(ringOf(hinted), nullptr) << "the ring goes with the found word";
}

TEST_F(WordSearchControllerTest, CoinPackagesAndRewardedVideos) {
  // The last entry has a negative number of coins and must be left out without costing the two
  // good ones.
  files[CoinCatalogue::kPath] =
      R"({"packages":[{"productId":"coins_1","coins":240,"price":0.99},)"
      R"({"productId":"coins_2","coins":720,"price":2.99},{"productId":"bad","coins":-1,"price":1}]})";
  Start();
  ASSERT_EQ(controller->coinPackages.size(), 2u) << "the faulty entry is left out";
  struct Case {
    const char* product;
    int coins;
  };
  // An unknown product and the one left out of the catalogue both add 0 coins, even though the
  // shop reports the purchase as completed.
  const std::vector<Case> cases = {{"coins_1", 240}, {"coins_2", 720}, {"AddCoin_0.99", 0}, {"bad", 0}, {"", 0}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.product);
    // Gold adds up over the cases, so each is measured by the difference it makes.
    const int before = controller->Gold;
    ads.purchaseCompleted.Invoke(tc.product);
    EXPECT_EQ(controller->Gold - before, tc.coins);
  }
  // This only passes the product id on. The coins come with purchaseCompleted, as in the cases
  // above.
  controller->Purchase("coins_2");
  EXPECT_EQ(ads.purchases, std::vector<std::string>{"coins_2"});
  std::vector<std::string> failed;
  engine::ScopedConnection c = controller->OnPurchaseFailed.Connect([&](std::string p) { failed.push_back(p); });
  ads.PurchaseFailed().Invoke("coins_2");
  EXPECT_EQ(failed, std::vector<std::string>{"coins_2"});

  // "Free" is not a product: it leads to a rewarded video, and closes with the same listener as
  // other videos.
  controller->Purchase("Free");
  EXPECT_TRUE(controller->isShowShop);
  EXPECT_EQ(ads.lastName, "reward_icon");
  ads.lastListener(AdFinishState::ADState_RewardedAdCompleted);
  ads.lastListener(AdFinishState::ADState_RewardedAdSkip);
  // An interstitial that finishes must give neither a reward nor a skip, so both counts stay at 1
  // and no third event is tracked.
  ads.lastListener(AdFinishState::ADState_InterstitialAdCompleted);
  EXPECT_EQ(screens.rewards, 1);
  EXPECT_EQ(screens.skips, 1);
  EXPECT_EQ(tracker.events, (std::vector<std::pair<std::string, std::string>>{{"RewardedAdCompleted_", "1"},
                                                                              {"RewardedAdSkipped", "1"}}));
}

TEST_F(WordSearchControllerTest, FreshInstallSave) {
  Start();
  controller->AddGold(5);
  controller->Save();
  std::ifstream in(SavePath());
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // The text is compared whole, so a renamed key, another order or another number format fails
  // here. With no game running the active indices are -1, and ActiveBoard is a string holding
  // "null", not a JSON null.
  EXPECT_EQ(text,
            "{\"SelectedModeIndex\":1,\"SelectedDifficultyIndex\":0,\"ActiveModeIndex\":-1,"
            "\"ActiveDifficultyIndex\":-1,"
            "\"ActiveCategoryIndex\":-1,\"ActiveBoardState\":0,\"ActiveSeqIndex\":0,\"TimeLeft\":0.0,"
            "\"LevelsToStartBeforeAd\":0,\"Gold\":5,\"FoundWords\":[],\"ActiveBoard\":\"null\"}");
}

TEST_F(WordSearchControllerTest, GameInProgressSurvivesARestart) {
  Start();
  StartGame(1, 1);
  // A copy, because the controller and its board are gone after the engine is reset.
  const Board board = *controller->ActiveBoard;
  const std::string key = TextUtil::RemoveSpaces(board.usedWords[1]);
  const WordPlacement p = PlacementOf(key);
  ASSERT_TRUE(controller->OnWordSelected(p.startingPosition, p.EndPosition()).has_value());
  controller->TimeLeft = 42.7f;
  controller->AddGold(33);
  m_engine->SetPaused(true);  // leaving the app saves
  m_engine.reset();

  screens.screen = "main";  // the clock stands still off the game screen
  Start();
  // Gold is back as soon as Start returns, while the board needs the frames below.
  EXPECT_EQ(controller->Gold, 33);
  Frames(3);  // the restore waits two frames
  ASSERT_TRUE(controller->ActiveBoard.has_value());
  EXPECT_EQ(*controller->ActiveBoard, board);  // same letters, same word order, same placements
  EXPECT_EQ(controller->ActiveBoardState, BoardState::BoardActive);
  EXPECT_EQ(controller->FoundWords, std::vector<std::string>{key});
  // Compared exactly: the float must come back from the file unchanged, and the clock must not
  // have run in between.
  EXPECT_EQ(controller->TimeLeft, 42.7f);
  EXPECT_EQ(controller->ActiveCategoryIndex(), 1);
  // The one found word gets its highlight back on the new grid.
  EXPECT_EQ(grid->Highlights().size(), 1u);
  EXPECT_EQ(list->GetWordListItem().size(), board.usedWords.size());
}

TEST_F(WordSearchControllerTest, SequentialRestoreShowsTheFirstUnfoundWord) {
  Start();
  StartGame(2, 0);
  const auto used = controller->ActiveBoard->usedWords;
  // Words 1 and 3 found (word 1 out of turn), word 0 not yet.
  controller->FoundWords = {used[1], used[3]};
  controller->Save();
  m_engine.reset();
  Start();
  Frames(3);
  EXPECT_EQ(list->CurrentSequentialWord(), used[0]);
  const WordPlacement p = PlacementOf(used[0]);
  // Puts the turn back on word 0, which sequential mode requires before it accepts that word.
  controller->ActiveSeqIndex = 0;
  ASSERT_TRUE(controller->OnWordSelected(p.startingPosition, p.EndPosition()).has_value());
  // Word 1 was found earlier, so the list passes over it and goes from word 0 straight to word 2.
  EXPECT_EQ(list->CurrentSequentialWord(), used[2]);
}

TEST_F(WordSearchControllerTest, CorruptSaveStartsWithDefaultsAndKeepsTheFile) {
  { std::ofstream(SavePath()) << "{\"Gold\":12,\"Act"; }
  wslog::Capture log;
  Start();
  EXPECT_EQ(controller->Gold, 0);
  EXPECT_EQ(controller->SelectedModeIndex(), 1);
  // The damaged file is renamed and not deleted, which leaves the normal path free for the next
  // save.
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  bool movedAside = false;
  for (const auto& e : std::filesystem::directory_iterator(m_dir)) {
    // A match at position 0 means the name starts with this prefix; whatever follows it is not
    // checked.
    movedAside = movedAside || e.path().filename().string().rfind("save_data.json.corrupt-", 0) == 0;
  }
  EXPECT_TRUE(movedAside);
  EXPECT_TRUE(log.Contains("started with defaults"));
}

TEST_F(WordSearchControllerTest, GenerationLeftUnfinishedIsNotRestored) {
  SaveData d;
  d.ActiveModeIndex = 0;
  d.ActiveDifficultyIndex = 0;
  d.ActiveCategoryIndex = 0;
  // The state was saved while a board was still being made, so there are active indices but no
  // board to go with them.
  d.ActiveBoardState = static_cast<int>(BoardState::Generating);
  d.Gold = 9;
  ASSERT_TRUE(SaveFile::WriteAtomically(SavePath(), SaveFile::ToJsonString(d)));
  Start();
  Frames(3);
  // The unfinished game is dropped as a whole, but the gold from the same file is kept.
  EXPECT_EQ(controller->ActiveBoardState, BoardState::None);
  EXPECT_EQ(controller->Gold, 9);
}

}  // namespace
}  // namespace game
