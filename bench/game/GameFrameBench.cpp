// Frame cost of the game itself: the engine and every feature wired as
// wordsearch --headless starts them (no server reachable), the daily coins
// collected, a board of the largest difficulty in play, then a drag held
// down while the pointer moves to another cell every frame, as a player's
// finger does. Prints the median and the 99th percentile of one frame
// (update, layout and drawing).
//
//   taskset -c 3 build/bin/game_frame_bench [frames=1500] [rounds=1]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <unistd.h>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "app/AppOptions.h"
#include "app/Wiring.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/EngineConfig.h"
#include "engine/http/HttpClient.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "game/WordSearchController.h"
#include "game/grid/CharacterGrid.h"
#include "game/grid/CharacterGridItem.h"
#include "game/screens/UIScreenController.h"

namespace {

// Searches depth first and tests the object itself before its children, so the first match in
// child order wins. Returns null when nothing in the subtree has the name.
engine::GameObject* FindNamed(engine::GameObject& object, const std::string& name) {
  if (object.Name() == name) return &object;
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    if (engine::GameObject* found = FindNamed(object.GetChild(i), name)) return found;
  return nullptr;
}

// Brings the layout up to date first, because the click goes to the centre of the object's screen
// rectangle and an outdated rectangle would send it elsewhere. PlayOnce runs frames after each
// click so that the game can react to it.
void Click(engine::Engine& engine, engine::GameObject& object) {
  engine.UpdateLayout();
  const engine::Vector2 p = object.Transform().ScreenRect().Center();
  engine.Input().InjectClick(p.x, p.y);
}

// Expects the values in ascending order. The index is cut down to a whole number: with 1500 frames
// the median is entry 749 (0.5 * 1499 = 749.5) and the 99th percentile is entry 1484. An empty
// list gives 0.
double At(const std::vector<double>& sorted, double q) {
  if (sorted.empty()) return 0.0;
  return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))];
}

// Carried from round to round: frameMs keeps growing, while cells and selecting are overwritten
// and end up with the values of the last round.
struct Run {
  std::vector<double> frameMs;
  int cells = 0;
  bool selecting = false;
};

// One game from start-up to the end of the drag; false when a step fails.
bool PlayOnce(const std::filesystem::path& data, int frames, Run& run) {
  {
    // The inner block closes the stream, so the whole text is written before LoadFile reads the
    // file below.
    std::ofstream config(data / "client.json");
    config << R"({"game": {"seed": 7}, "ads": {"standin": {"outcome": "complete"}}})";
  }
  AppOptions options;
  options.dataDir = data.string();
  options.resourcesDir = std::string(WS_SOURCE_DIR) + "/resources";
  options.configFile = (data / "client.json").string();
  options.headless = true;
  AppConfig& config = AppConfig::Instance();
  std::string error;
  if (!config.LoadFile(options.configFile, error)) {
    wslog::Error("[GameFrameBench] ", error);
    return false;
  }
  config.SetDataDir(options.dataDir);
  config.SetResourcesDir(options.resourcesDir);

  engine::EngineConfig engineConfig;
  engineConfig.headless = true;
  engineConfig.audio = false;
  engineConfig.resourcesDir = options.resourcesDir;
  auto engine = engine::Engine::Create(engineConfig, error);
  if (!engine) {
    wslog::Error("[GameFrameBench] No engine: ", error);
    return false;
  }
  engine::HttpClient http(engine::HttpClientOptions{});
  // The lambda holds http by reference, so the connection is declared after http and is destroyed
  // before it. The wiring, which is handed the engine and http, comes last and is destroyed first.
  engine::ScopedConnection pump = engine->OnFrameBegin.Connect([&http] { http.Pump(0); });
  Wiring wiring(*engine, http, options, config);

  // Start-up, and the daily coins every fresh game offers.
  for (int i = 0; i < 60; ++i) engine->RunFrame();
  // Waits at most 300 frames for the dialog and leaves the loop once it has been handled. A dialog
  // that does not show up is no failure; the run goes on without it.
  for (int i = 0; i < 300; ++i) {
    engine::GameObject* dialog = FindNamed(engine->Root(), "SignInDialog");
    if (dialog && dialog->ActiveInHierarchy()) {
      if (engine::GameObject* collect = dialog->Find("Content/BtnClaim")) Click(*engine, *collect);
      else if (engine::GameObject* close = dialog->Find("Content/Close")) Click(*engine, *close);
      for (int k = 0; k < 60; ++k) engine->RunFrame();
      break;
    }
    engine->RunFrame();
  }

  if (!game::WordSearchController::Exists()) {
    wslog::Error("[GameFrameBench] The game controller is missing.");
    return false;
  }
  game::WordSearchController& controller = *game::WordSearchController::Instance();
  // Compares by area and switches only to a strictly larger one, so the first of several equally
  // large boards is kept.
  int largest = 0;
  for (std::size_t i = 0; i < controller.difficultyInfos.size(); ++i) {
    const auto& d = controller.difficultyInfos[i];
    const auto& best = controller.difficultyInfos[largest];
    if (d.boardRowSize * d.boardColumnSize > best.boardRowSize * best.boardColumnSize)
      largest = static_cast<int>(i);
  }
  controller.SetSelectedDifficulty(largest);
  engine::GameObject* start = engine->Find("GameScene/Screens/Home/StartButton");
  if (!start) {
    wslog::Error("[GameFrameBench] No start button.");
    return false;
  }
  Click(*engine, *start);
  for (int i = 0; i < 60; ++i) engine->RunFrame();
  engine::GameObject* category = engine->Find("GameScene/Screens/Main/Scroll/Content/category_0");
  if (!category) {
    wslog::Error("[GameFrameBench] No category.");
    return false;
  }
  Click(*engine, *category);
  // The frame limit turns a board that does not become active into an error return instead of an
  // endless loop.
  for (int i = 0; i < 100000 && controller.ActiveBoardState != game::BoardState::BoardActive; ++i)
    engine->RunFrame();
  if (controller.ActiveBoardState != game::BoardState::BoardActive || !controller.ActiveBoard) {
    wslog::Error("[GameFrameBench] The board was not generated.");
    return false;
  }
  for (int i = 0; i < 120; ++i) engine->RunFrame();  // the slide and the fade-in end

  const int rows = controller.ActiveBoard->rowSize, cols = controller.ActiveBoard->columnSize;
  run.cells = rows * cols;
  // Reads the cell's rectangle anew at each call, and falls back to a fixed point when the grid
  // returns no cell.
  auto cellPoint = [&](int r, int c) {
    game::CharacterGridItem* cell = controller.characterGrid->GetCharacterGridItemByRowCol(r, c);
    return cell ? cell->GetTransform().ScreenRect().Center() : engine::Vector2{360, 560};
  };
  engine->UpdateLayout();
  const engine::Vector2 from = cellPoint(0, 0);
  engine->Input().InjectPointerDown(from.x, from.y);
  // Runs one frame with the press before the timing starts, so the measured frames contain moves
  // only.
  engine->RunFrame();
  // The finger wanders: to a random cell of the board every frame, a few
  // pixels off its centre.
  std::mt19937 random(19);
  // Both ends of each range are included, hence rows - 1 and cols - 1.
  std::uniform_int_distribution<int> row(0, rows - 1), col(0, cols - 1), off(-6, 6);
  run.frameMs.reserve(run.frameMs.size() + static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    // The cell is looked up before the clock starts; the timed span covers the injected move and
    // the frame.
    const engine::Vector2 p = cellPoint(row(random), col(random));
    const auto t0 = std::chrono::steady_clock::now();
    engine->Input().InjectPointerMove(p.x + static_cast<float>(off(random)), p.y + static_cast<float>(off(random)));
    engine->RunFrame();
    const auto t1 = std::chrono::steady_clock::now();
    run.frameMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  // Has to be read before the pointer is released below, since it tells whether the drag is still
  // held at the end.
  run.selecting = controller.characterGrid->IsSelecting();
  engine->Input().InjectPointerUp(from.x, from.y);
  engine->RunFrame();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // atoi returns 0 for text that is not a number, and max raises that to 1, so at least one frame
  // is measured.
  const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1500;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
  std::error_code ec;
  // The process id keeps runs that are active at the same time out of each other's data.
  const auto data = std::filesystem::temp_directory_path() /
                    ("ws-game-frame-bench-" + std::to_string(static_cast<long long>(::getpid())));
  Run run;
  bool ok = true;
  for (int r = 0; r < rounds && ok; ++r) {
    // Each round begins with an emptied directory, so the game starts fresh and the daily dialog
    // can be expected again.
    std::filesystem::remove_all(data, ec);
    std::filesystem::create_directories(data, ec);
    ok = PlayOnce(data, frames, run);
  }
  std::filesystem::remove_all(data, ec);
  // One failed round ends the run without a report, even if earlier rounds were measured.
  if (!ok) return 1;
  std::vector<double> sorted = run.frameMs;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double v : sorted) sum += v;
  std::printf("game drag frames: %zu on %d cells (drag live: %s)\n", sorted.size(), run.cells,
              run.selecting ? "yes" : "no");
  std::printf("median_ms=%.3f p99_ms=%.3f mean_ms=%.3f max_ms=%.3f\n", At(sorted, 0.5), At(sorted, 0.99),
              sum / static_cast<double>(sorted.size()), sorted.empty() ? 0.0 : sorted.back());
  // The figures count only if the drag was still selecting at the end of the last round; otherwise
  // the exit code is 1 although they were printed.
  return run.selecting ? 0 : 1;
}
