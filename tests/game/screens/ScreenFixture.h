#pragma once
// The game scene in a headless engine without graphics, with the real
// controller, the stand-in ad network (results delivered at once) and a
// recording event tracker. Frames are stepped by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/settings/SettingsStore.h"
#include "engine/tween/Popup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/IEventTracker.h"
#include "game/WordSearchController.h"
#include "game/screens/GameSceneBuilder.h"
#include "game/screens/StandInAdService.h"
#include "game/screens/TopBar.h"
#include "game/screens/UIGameScreen.h"
#include "game/screens/UIScreenController.h"
#include "storage/UserDefault.h"
#include "tests/support/TempDir.h"

namespace game {

class RecordingTracker final : public IEventTracker {
 public:
  void TrackEvent(const std::string& name, const std::string& value) override {
    events.emplace_back(name, value);
  }
  [[nodiscard]] int Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : events) n += e.first == name ? 1 : 0;
    return n;
  }
  std::vector<std::pair<std::string, std::string>> events;
};

class ScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    UserDefault::UseStore(nullptr);
    UserDefault::getInstance().DeleteAll();
    engine::EngineConfig config = engine::EngineConfig::ForTests();
    config.resourcesDir = std::string(WS_SOURCE_DIR) + "/resources";
    std::string error;
    m_engine = engine::Engine::Create(config, error);
    ASSERT_TRUE(m_engine) << error;
    GameSceneBuilder::Options options;
    options.dataFolder = m_data.Path().string();
    options.ads = &ads;
    options.tracker = &tracker;
    options.seed = 3;
    auto scene = GameSceneBuilder::Build(*m_engine, options);
    ASSERT_TRUE(scene.has_value());
    m_scene = *scene;
    Frames(2);
    ASSERT_EQ(screens().CurrentScreenId(), "home");
  }
  void TearDown() override {
    m_engine.reset();
    UserDefault::getInstance().DeleteAll();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) m_engine->RunFrame();
  }
  // Board generation runs on a worker thread; its result arrives on a frame.
  bool FramesUntilBoard(int limit = 20000) {
    for (int i = 0; i < limit; ++i) {
      if (controller().ActiveBoardState == BoardState::BoardActive) return true;
      m_engine->RunFrame();
    }
    return false;
  }
  // Home -> main -> game with the first category, board ready.
  void StartGame(int category = 0) {
    screens().Show("main", true, false);
    controller().StartCategory(category);
    screens().Show("game", false, false);
    ASSERT_TRUE(FramesUntilBoard());
  }
  // Every word found through the controller, as the grid reports them.
  void FindAllWords() {
    const Board board = *controller().ActiveBoard;
    for (const auto& p : board.wordPlacements)
      (void)controller().OnWordSelected(p.startingPosition, p.EndPosition());
  }

  WordSearchController& controller() { return *m_scene.controller; }
  UIScreenController& screens() { return *m_scene.screens; }
  UIGameScreen& gameScreen() { return *m_scene.gameScreen; }
  TopBar& topBar() { return *m_scene.topBar; }
  engine::Engine& eng() { return *m_engine; }

  StandInAdService ads{nullptr, StandInAdService::Outcome::None};
  RecordingTracker tracker;

 private:
  wstest::TempDir m_data{"ws-screens-unit"};
  std::unique_ptr<engine::Engine> m_engine;
  GameSceneBuilder::Scene m_scene;
};

}  // namespace game
