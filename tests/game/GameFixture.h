/*
 * Lets a test play the word search inside its own process. SetUp fills the content and the word
 * texts, which a test may change before Start builds the scene and hands them to the controller.
 * StartGame then picks a mode and a category and runs frames until the board is ready, and Drag
 * plays words on it as pointer input. The fakes stand where the controller expects the screens,
 * ads and tracking, and keep what it asked of them. The grid, list and controller pointers are
 * null until Start, so it comes before the helpers that use them.
 */
#pragma once
// A headless engine (no SDL, fixed step) with the game's controller, letter
// grid and word list, a small configuration and a temporary data folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "game/GameContent.h"
#include "game/IAdService.h"
#include "game/IEventTracker.h"
#include "game/IScreenHost.h"
#include "game/WordSearchController.h"
#include "game/grid/CharacterGrid.h"
#include "game/grid/CharacterGridItem.h"
#include "game/wordlist/WordList.h"

namespace gametest {

// The test sets which screen the controller is told is showing, and reads how often a reward or a
// skipped ad was reported.
class FakeScreens : public game::IScreenHost {
 public:
  std::string screen = "game";
  int rewards = 0;
  int skips = 0;
  std::string CurrentScreenId() const override { return screen; }
  void AddReward() override { ++rewards; }
  void RewardedAdSkipped() override { ++skips; }
};

// Shows no ad. It keeps the listener it was given, so the test decides when and how the ad ends by
// calling it; a second ad replaces the first one's listener. Purchases are noted, and their
// completion is raised by the test through purchaseCompleted.
class FakeAds : public game::IAdService {
 public:
  bool ready = true;
  game::AD_FINISH_STATE lastListener;
  std::string lastName;
  std::vector<std::string> purchases;
  bool IsRewardReady() override { return ready; }
  void ShowRewardedAd(game::AD_FINISH_STATE listener, const std::string& name, bool,
                      const std::string&) override {
    lastListener = std::move(listener);
    lastName = name;
  }
  void ShowInterstitialAdProb2() override {}
  void ShowBannerAd() override {}
  void SetIsInGame(bool) override {}
  void PurchaseCoin(const std::string& product) override { purchases.push_back(product); }
  engine::Event<std::string>& PurchaseCompleted() override { return purchaseCompleted; }
  engine::Event<std::string> purchaseCompleted;
};

class FakeTracker : public game::IEventTracker {
 public:
  std::vector<std::pair<std::string, std::string>> events;
  void TrackEvent(const std::string& n, const std::string& v) override { events.emplace_back(n, v); }
};

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side apart, and the test name separates
    // the tests within one process.
    m_dir = std::filesystem::temp_directory_path() /
            ("ws_game_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    // StartGame takes the index in this list: 0 is Casual, 1 Timed, 2 Sequential.
    content.modeInfos = {{"Casual", game::SortType::Random, false, false},
                         {"Timed", game::SortType::Length, true, false},
                         {"Sequential", game::SortType::Alphabetical, false, true}};
    content.difficultyInfos = {{"Easy", 8, 8, 6, 8, 100.0f, 10.0f}};
    // The last value is the key under which the text reader finds the category's words in files.
    content.categoryInfos = {{"Pets", "", "pets"}, {"Phrases", "", "phrases"}};
    content.filterWords = {"zzz"};
    files["pets"] = "cat\ndog\nhamster\nrabbit\nparrot\nmouse\ngoldfish\nturtle";
    files["phrases"] = "ice cream\nhot dog\nsea lion";
  }

  void TearDown() override {
    // The engine goes first, while the fakes and the folder its components were given still exist.
    m_engine.reset();
    std::filesystem::remove_all(m_dir);
  }

  // Builds the scene; the controller wakes with the configuration above.
  void Start(std::uint64_t seed = 11) {
    engine::EngineConfig config = engine::EngineConfig::ForTests(m_step);
    config.resourcesDir = std::string(WS_SOURCE_DIR) + "/resources";
    m_engine = engine::Engine::Create(config, engine::CreateNullPlatform());
    ASSERT_TRUE(m_engine);
    engine::GameObject& gridObject = m_engine->Root().AddChild("grid");
    auto& gt = gridObject.Transform();
    gt.anchorMin = gt.anchorMax = {0.5f, 0.5f};
    gt.sizeDelta = {640, 640};
    grid = &gridObject.AddComponent<game::CharacterGrid>();
    grid->SetSeed(seed);
    engine::GameObject& listObject = m_engine->Root().AddChild("list");
    listObject.Transform().sizeDelta = {640, 200};
    list = &listObject.AddComponent<game::WordList>();

    // Built outside the scene, so the controller has its content, grid, list and services before
    // AddChild brings it in. Moving the holder moves ownership, not the object, so the controller
    // pointer stays valid.
    auto holder = std::make_unique<engine::GameObject>("controller");
    controller = &holder->AddComponent<game::WordSearchController>();
    controller->ApplyContent(content);
    controller->characterGrid = grid;
    controller->wordList = list;
    controller->SetDataFolder(m_dir.string());
    controller->SetScreenHost(&screens);
    controller->SetAdService(&ads);
    controller->SetEventTracker(&tracker);
    controller->SetSeed(seed);
    // Looks into files at the time of reading, so entries changed after Start count for later
    // reads. An unknown path gives nullopt, as a missing file would.
    controller->SetTextReader([this](const std::string& path) -> std::optional<std::string> {
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    });
    m_engine->Root().AddChild(std::move(holder));
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) m_engine->RunFrame();
  }

  // Frames until the board has left Generating (the worker runs on real time).
  void WaitForBoard() {
    // The limit is in real time because frames have a fixed step and can run far faster than the
    // worker.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (controller->ActiveBoardState == game::BoardState::Generating &&
           std::chrono::steady_clock::now() < deadline) {
      Frames(1);
    }
    ASSERT_NE(controller->ActiveBoardState, game::BoardState::Generating);
  }

  void StartGame(int mode, int category) {
    controller->SetSelectedMode(mode);
    controller->StartCategory(category);
    WaitForBoard();
    ASSERT_EQ(controller->ActiveBoardState, game::BoardState::BoardActive);
  }

  // Needs an active board, and the reference points into it, so it must not be kept past the next
  // board. An unknown word fails the test but still returns an empty placement, because
  // ADD_FAILURE does not stop the caller.
  const game::WordPlacement& PlacementOf(const std::string& key) {
    for (const auto& p : controller->ActiveBoard->wordPlacements) {
      if (p.word == key) return p;
    }
    ADD_FAILURE() << "no placement of " << key;
    static game::WordPlacement none;
    return none;
  }

  // The screen point (y-down) at the centre of a cell.
  engine::Vector2 CellPoint(game::Position p) {
    // The layout is brought up to date first, so that the cell's screen rectangle is current even
    // if no frame has run since the last change.
    m_engine->UpdateLayout();
    auto* cell = grid->GetCharacterGridItemByRowCol(p.row, p.col);
    EXPECT_NE(cell, nullptr);
    return cell ? cell->GetGameObject().Transform().ScreenRect().Center() : engine::Vector2{};
  }

  // A player's drag from one cell to another through the engine's input.
  void Drag(game::Position from, game::Position to) {
    const engine::Vector2 a = CellPoint(from);
    const engine::Vector2 b = CellPoint(to);
    auto& input = m_engine->Input();
    input.InjectPointerDown(a.x, a.y);
    // Four moves at quarters of the way, the last one on the target: from x = 100 to 300 they are
    // 150, 200, 250 and 300. No frame runs in between.
    for (int i = 1; i <= 4; ++i) {
      const float t = static_cast<float>(i) / 4.0f;
      input.InjectPointerMove(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    }
    input.InjectPointerUp(b.x, b.y);
  }

  std::string SavePath() const { return (m_dir / "save_data.json").string(); }

  game::GameContent content;
  std::map<std::string, std::string> files;
  FakeScreens screens;
  FakeAds ads;
  FakeTracker tracker;
  // These three belong to the engine's scene and dangle once TearDown has reset it.
  game::CharacterGrid* grid = nullptr;
  game::WordList* list = nullptr;
  game::WordSearchController* controller = nullptr;
  // Seconds of game time per frame; Start reads it, so a test sets it before.
  float m_step = 0.1f;
  std::filesystem::path m_dir;
  std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace gametest
