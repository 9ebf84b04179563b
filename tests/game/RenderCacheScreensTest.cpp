// The game's screens drawn with the partial redraw give exactly the pixels
// of whole frames: two headless engines with the same seed go through home,
// the game screen and a drag over the letters in lockstep, and their frames
// are compared at every step.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineConfig.h"
#include "engine/input/InputSystem.h"
#include "engine/render/IRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/settings/SettingsStore.h"
#include "game/WordSearchController.h"
#include "game/grid/CharacterGrid.h"
#include "game/grid/CharacterGridItem.h"
#include "game/screens/GameSceneBuilder.h"
#include "game/screens/UIScreenController.h"
#include "storage/UserDefault.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

struct Game {
  wstest::TempDir data{"ws-render-cache"};
  std::unique_ptr<engine::Engine> engine;
  GameSceneBuilder::Scene scene;

  explicit Game(bool redrawChangesOnly) {
    engine::EngineConfig config;
    config.headless = true;
    config.fixedStepSeconds = 1.0f / 60.0f;
    config.audio = false;
    config.redrawChangesOnly = redrawChangesOnly;
    config.resourcesDir = std::string(WS_SOURCE_DIR) + "/resources";
    std::string error;
    engine = engine::Engine::Create(config, error);
    if (!engine) {
      ADD_FAILURE() << error;
      return;
    }
    // The board is built off the frame loop, so the two engines reach the
    // release after different numbers of frames. Whole milliseconds per frame
    // keep every fade at the same step in both (1/60 s rounded to the
    // millisecond is 16 or 17 ms depending on where the count started).
    engine::Clock& clock = engine->GetClock();
    const std::int64_t start = clock.SystemTimeMs();
    clock.SetSystemTimeSource(
        [&clock, start] { return start + 16 * static_cast<std::int64_t>(clock.FrameCount()); });
    GameSceneBuilder::Options options;
    options.dataFolder = data.Path().string();
    options.seed = 11;
    auto built = GameSceneBuilder::Build(*engine, options);
    if (!built) {
      ADD_FAILURE() << "the game scene could not be built";
      engine.reset();
      return;
    }
    scene = *built;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->RunFrame();
  }
  engine::Vector2 Cell(int row, int col) {
    CharacterGridItem* cell = scene.controller->characterGrid->GetCharacterGridItemByRowCol(row, col);
    return cell ? cell->GetTransform().ScreenRect().Center() : engine::Vector2{360, 560};
  }
  std::vector<std::uint32_t> Pixels() {
    std::vector<std::uint32_t> px;
    EXPECT_TRUE(engine->Renderer().ReadPixels(px));
    return px;
  }
};

// The frame as a 64-bit FNV-1a hash of its pixels.
std::uint64_t Hash(const std::vector<std::uint32_t>& px) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint32_t p : px) {
    h ^= p;
    h *= 1099511628211ull;
  }
  return h;
}

struct Shot {
  std::string where;
  std::uint64_t hash;
};

// Home, the game screen, a drag from the top-left letter along a row, down
// a column, across a diagonal and back, the release and what follows it:
// the frame at every step. The game's parts are single instances, so the
// two engines run one after the other.
std::vector<Shot> Play(bool redrawChangesOnly) {
  UserDefault::UseStore(nullptr);
  UserDefault::getInstance().DeleteAll();
  std::vector<Shot> shots;
  Game g(redrawChangesOnly);
  if (!g.engine) return shots;
  g.scene.controller->characterGrid->SetSeed(5);  // the bars' colours
  auto shoot = [&](std::string where) { shots.push_back({std::move(where), Hash(g.Pixels())}); };
  g.Frames(90);
  shoot("home");
  g.scene.screens->Show("main", true, false);
  g.scene.controller->StartCategory(0);
  g.scene.screens->Show("game", false, false);
  for (int i = 0; i < 5000 && g.scene.controller->ActiveBoardState != BoardState::BoardActive; ++i) g.Frames(1);
  if (g.scene.controller->ActiveBoardState != BoardState::BoardActive) {
    ADD_FAILURE() << "no board";
    return shots;
  }
  g.Frames(120);  // the fade-in ends
  shoot("game screen");
  const Board& board = *g.scene.controller->ActiveBoard;
  const int last = std::min(board.rowSize, board.columnSize) - 1;
  const engine::Vector2 start = g.Cell(0, 0);
  g.engine->Input().InjectPointerDown(start.x, start.y);
  g.Frames(1);
  shoot("press");
  const std::pair<int, int> path[] = {{0, 3}, {0, last}, {2, last}, {last, 0}, {last, last}, {4, 4}, {1, 0}};
  for (const auto& [row, col] : path) {
    const engine::Vector2 p = g.Cell(row, col);
    g.engine->Input().InjectPointerMove(p.x, p.y);
    g.Frames(1);
    shoot("drag to " + std::to_string(row) + "," + std::to_string(col));
  }
  const engine::Vector2 end = g.Cell(1, 0);
  g.engine->Input().InjectPointerUp(end.x, end.y);
  for (int i = 0; i < 30; ++i) {
    g.Frames(1);
    shoot("frame " + std::to_string(i) + " after the release");
  }
  UserDefault::getInstance().DeleteAll();
  return shots;
}

TEST(RenderCacheScreensTest, HomeGameAndADragLookTheSameAsWholeFrames) {
  const std::vector<Shot> cached = Play(true);
  const std::vector<Shot> whole = Play(false);
  ASSERT_FALSE(cached.empty());
  ASSERT_EQ(cached.size(), whole.size());
  for (std::size_t i = 0; i < cached.size(); ++i) EXPECT_EQ(cached[i].hash, whole[i].hash) << cached[i].where;
}

}  // namespace
}  // namespace game
