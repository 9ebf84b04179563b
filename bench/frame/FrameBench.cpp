// Frame cost of the game screen on the largest board, one frame = update +
// layout + render to the headless off-screen target: while a drag is in
// progress (the pointer moves to another cell every frame), and idle
// (nothing moves). Reports the median and the 99th percentile of one frame.
//
//   taskset -c 3 build/bin/frame_bench [--benchmark_min_time=2]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineConfig.h"
#include "engine/input/InputSystem.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/settings/SettingsStore.h"
#include "game/WordSearchController.h"
#include "game/grid/CharacterGrid.h"
#include "game/grid/CharacterGridItem.h"
#include "game/screens/GameSceneBuilder.h"
#include "game/screens/UIScreenController.h"
#include "storage/UserDefault.h"

namespace {

struct Scene {
  std::unique_ptr<engine::Engine> engine;
  game::GameSceneBuilder::Scene parts;
};

// The game screen showing a board of the largest difficulty; null when the
// scene cannot be built.
std::unique_ptr<Scene> MakeScene(const std::filesystem::path& data) {
  UserDefault::UseStore(nullptr);
  engine::EngineConfig config;
  config.headless = true;
  config.fixedStepSeconds = 1.0f / 60.0f;
  config.audio = false;
  config.resourcesDir = std::string(WS_SOURCE_DIR) + "/resources";
  auto scene = std::make_unique<Scene>();
  std::string error;
  scene->engine = engine::Engine::Create(config, error);
  if (!scene->engine) {
    wslog::Error("[FrameBench] No engine: ", error);
    return nullptr;
  }
  game::GameSceneBuilder::Options options;
  options.dataFolder = data.string();
  options.seed = 42;
  auto parts = game::GameSceneBuilder::Build(*scene->engine, options);
  if (!parts) return nullptr;
  scene->parts = *parts;
  scene->engine->RunFrame();

  game::WordSearchController& controller = *parts->controller;
  int largest = 0;
  for (std::size_t i = 0; i < controller.difficultyInfos.size(); ++i) {
    const auto& d = controller.difficultyInfos[i];
    const auto& best = controller.difficultyInfos[largest];
    if (d.boardRowSize * d.boardColumnSize > best.boardRowSize * best.boardColumnSize)
      largest = static_cast<int>(i);
  }
  controller.SetSelectedDifficulty(largest);
  parts->screens->Show("main", true, false);
  controller.StartCategory(0);
  parts->screens->Show("game", false, false);
  for (int i = 0; i < 100000 && controller.ActiveBoardState != game::BoardState::BoardActive; ++i)
    scene->engine->RunFrame();
  if (controller.ActiveBoardState != game::BoardState::BoardActive) {
    wslog::Error("[FrameBench] The board was not generated.");
    return nullptr;
  }
  for (int i = 0; i < 60; ++i) scene->engine->RunFrame();  // let the fade-in end
  return scene;
}

engine::Vector2 CellPoint(game::WordSearchController& controller, int row, int col) {
  game::CharacterGridItem* cell = controller.characterGrid->GetCharacterGridItemByRowCol(row, col);
  return cell ? cell->GetTransform().ScreenRect().Center() : engine::Vector2{360, 560};
}

// Median and 99th percentile of the frame times.
void Report(benchmark::State& state, std::vector<double>& frameMs) {
  std::sort(frameMs.begin(), frameMs.end());
  auto at = [&frameMs](double q) {
    if (frameMs.empty()) return 0.0;
    const auto i = static_cast<std::size_t>(q * static_cast<double>(frameMs.size() - 1));
    return frameMs[i];
  };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
}

void BM_GameScreenFrameWhileDragging(benchmark::State& state) {
  const auto data = std::filesystem::temp_directory_path() / ("ws-frame-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  auto scene = MakeScene(data);
  if (!scene) {
    state.SkipWithError("the game scene could not be built");
    return;
  }
  game::WordSearchController& controller = *scene->parts.controller;
  engine::Engine& engine = *scene->engine;
  const game::Board& board = *controller.ActiveBoard;
  const int rows = board.rowSize, cols = board.columnSize;

  // Press on the top-left cell and sweep the pointer over the grid.
  const engine::Vector2 start = CellPoint(controller, 0, 0);
  engine.Input().InjectPointerDown(start.x, start.y);
  std::vector<double> frameMs;
  frameMs.reserve(100000);
  int step = 0;
  for (auto _ : state) {
    const int r = (step / cols) % rows;
    const int c = step % cols;
    ++step;
    const engine::Vector2 p = CellPoint(controller, r, c);
    const auto t0 = std::chrono::steady_clock::now();
    engine.Input().InjectPointerMove(p.x, p.y);
    engine.RunFrame();
    const auto t1 = std::chrono::steady_clock::now();
    frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  const bool selecting = controller.characterGrid->IsSelecting();
  engine.Input().InjectPointerUp(start.x, start.y);

  Report(state, frameMs);
  state.counters["cells"] = rows * cols;
  state.counters["selecting"] = selecting ? 1 : 0;  // 1: the drag was live throughout
  scene.reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_GameScreenFrameWhileDragging)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same screen with nothing moving: a frame that changes nothing.
void BM_GameScreenFrameIdle(benchmark::State& state) {
  const auto data = std::filesystem::temp_directory_path() / ("ws-frame-bench-idle-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  auto scene = MakeScene(data);
  if (!scene) {
    state.SkipWithError("the game scene could not be built");
    return;
  }
  engine::Engine& engine = *scene->engine;
  for (int i = 0; i < 30; ++i) engine.RunFrame();
  std::vector<double> frameMs;
  frameMs.reserve(100000);
  std::int64_t idle = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.RunFrame();
    const auto t1 = std::chrono::steady_clock::now();
    frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    idle += engine.LastFrameIdle() ? 1 : 0;
  }
  Report(state, frameMs);
  // 1: every frame was recognised as changing nothing.
  state.counters["idle_share"] =
      frameMs.empty() ? 0.0 : static_cast<double>(idle) / static_cast<double>(frameMs.size());
  scene.reset();
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_GameScreenFrameIdle)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
