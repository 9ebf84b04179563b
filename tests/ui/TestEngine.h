/*
 * Runs the engine on stubs, so a test needs no screen or speaker. One object plays platform,
 * renderer and audio, and MakeEngine hands its ownership to the engine. RunSeconds takes the step
 * from that engine's clock, so timers depend on the number of frames and not on real time.
 */
#pragma once
// An engine with no window, drawing or sound and a fixed step, for driving
// the cash views frame by frame.

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/IAudio.h"
#include "engine/render/IRenderer.h"

namespace testing_ui {

// The renderer and audio bases are private: other code reaches them through Renderer() and
// Audio(), which return this same object.
class SilentPlatform final : public engine::IPlatform, engine::IRenderer, engine::IAudio {
 public:
  void PollEvents(engine::IPlatformEvents&) override {}
  engine::IRenderer& Renderer() override { return *this; }
  engine::IAudio& Audio() override { return *this; }
  void BeginFrame(engine::Color) override {}
  void EndFrame() override {}
  void DrawGeometry(const engine::ITexture*, std::span<const engine::Vertex>, std::span<const int>) override {
  }
  void PushClip(const engine::Rect&) override {}
  void PopClip() override {}
  std::shared_ptr<engine::ITexture> LoadTexture(const std::string&, int, int) override { return nullptr; }
  std::shared_ptr<engine::ITexture> RenderText(const engine::TextRequest&, std::string_view) override {
    return nullptr;
  }
  // Half the pixel size per byte, with no font: "OK" at size 30 measures 30 by 30. Multi-byte
  // UTF-8 characters count once per byte.
  engine::Vector2 MeasureText(const engine::TextRequest& r, std::string_view text) override {
    return {static_cast<float>(text.size()) * r.pixelSize * 0.5f, static_cast<float>(r.pixelSize)};
  }
  bool SavePng(const std::string&) override { return false; }
  bool PlaySound(const std::string&) override { return true; }
  bool PlayMusic(const std::string&) override { return true; }
  void StopMusic() override {}
  void SetMuted(bool) override {}
  bool IsMuted() const override { return true; }
};

inline std::unique_ptr<engine::Engine> MakeEngine(float step = 0.1f) {
  engine::EngineConfig config = engine::EngineConfig::ForTests(step);
  config.resourcesDir = WS_SOURCE_DIR "/resources";
  return engine::Engine::Create(config, std::make_unique<SilentPlatform>());
}

// Adding 0.5 rounds to the nearest frame, as the cast cuts off: 9.8 seconds at a step of 0.1 are
// 98 frames.
inline void RunSeconds(engine::Engine& e, float seconds) {
  const int frames = static_cast<int>(seconds / e.GetClock().FixedStep() + 0.5f);
  for (int i = 0; i < frames; ++i) e.RunFrame();
}

}  // namespace testing_ui
