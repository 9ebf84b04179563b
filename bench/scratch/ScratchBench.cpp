// Cost of one drag step over a scratch cover as large as the canvas
// (720 x 1280): the brush stroke from the previous pointer position with the
// rubbed share counted, the changed rectangle turned into pixels and
// uploaded, and the cover drawn to the headless off-screen target.
//
//   taskset -c 3 build/bin/scratch_bench
//
// "step_ms" is the pointer move with the upload (what rubbing costs);
// "frame_ms" adds the draw of the whole frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineConfig.h"
#include "engine/input/InputSystem.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/ErasableImage.h"

namespace {

double Quantile(std::vector<double>& v, double q) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

// The pointer sweeps the card in a zigzag, 45 px per step (a fast finger).
engine::Vector2 PathPoint(int step, float width, float height) {
  const float t = static_cast<float>(step) * 45.0f;
  const float lane = std::floor(t / width);
  const float along = std::fmod(t, width);
  const float x = static_cast<int>(lane) % 2 == 0 ? along : width - along;
  const float y = std::fmod(40.0f + lane * 50.0f, height - 80.0f) + 40.0f;
  return {x, y};
}

void BM_RubStepOnAFullSizeCard(benchmark::State& state) {
  engine::EngineConfig config;
  config.headless = true;
  config.audio = false;
  std::string error;
  auto eng = engine::Engine::Create(config, error);
  if (!eng) {
    state.SkipWithError("no engine");
    return;
  }
  auto& card = eng->Root().AddChild("ScratchCover");
  auto& rt = card.Transform();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  auto& cover = card.AddComponent<engine::ErasableImage>();
  cover.color = engine::Color{0.62f, 0.62f, 0.62f, 1.0f};
  cover.brushRadius = 28.0f;
  eng->RunFrame();
  const engine::Rect screen = rt.ScreenRect();

  std::vector<double> stepMs, frameMs;
  int step = 0;
  const engine::Vector2 first = PathPoint(0, screen.width, screen.height);
  eng->Input().InjectPointerDown(first.x, first.y);
  for (auto _ : state) {
    const engine::Vector2 p = PathPoint(++step, screen.width, screen.height);
    const auto t0 = std::chrono::steady_clock::now();
    eng->Input().InjectPointerMove(p.x, p.y);
    cover.Upload(eng->Renderer());  // the changed rectangle into the texture
    const auto t1 = std::chrono::steady_clock::now();
    eng->RunFrame();
    const auto t2 = std::chrono::steady_clock::now();
    stepMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    frameMs.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
  }
  eng->Input().InjectPointerUp(first.x, first.y);
  state.counters["step_ms_median"] = Quantile(stepMs, 0.5);
  state.counters["step_ms_p99"] = Quantile(stepMs, 0.99);
  state.counters["frame_ms_median"] = Quantile(frameMs, 0.5);
  state.counters["mask_px"] = cover.Mask().Width() * cover.Mask().Height();
  state.counters["rubbed"] = cover.RubbedFraction();
}
BENCHMARK(BM_RubStepOnAFullSizeCard)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
