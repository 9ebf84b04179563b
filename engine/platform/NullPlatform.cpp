/*
 * Provides a platform that has no window, events or drawing, whose sound calls report success and
 * whose text sizes come from arithmetic instead of fonts. It also defines the WaitForEvents and
 * Haptics that other platforms inherit unless they override them. The renderer, audio and haptics
 * are members of the platform, so references to them must not outlive it.
 */
#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/audio/IAudio.h"
#include "engine/haptics/IHaptics.h"
#include "engine/platform/IPlatform.h"
#include "engine/render/IRenderer.h"

namespace engine {

// Sleeps the full time, as the default Wake() cannot cut it short; zero or less returns at once.
void IPlatform::WaitForEvents(int timeoutMs) {
  if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
}

IHaptics& IPlatform::Haptics() {
  // One for platforms without vibration; it only counts.
  static NullHaptics none;
  return none;
}

namespace {

class NullRenderer final : public IRenderer {
 public:
  void BeginFrame(Color) override {}
  void EndFrame() override {}
  void DrawGeometry(const ITexture*, std::span<const Vertex>, std::span<const int>) override {}
  void PushClip(const Rect&) override {}
  void PopClip() override {}
  std::shared_ptr<ITexture> LoadTexture(const std::string&, int, int) override { return nullptr; }
  std::shared_ptr<ITexture> RenderText(const TextRequest&, std::string_view) override { return nullptr; }
  // A rough estimate so layout and best fit behave sensibly without fonts:
  // each character 0.55 em wide, lines 1.2 em high.
  Vector2 MeasureText(const TextRequest& request, std::string_view utf8) override {
    int lines = 1, column = 0, widest = 0;
    // At least one column, because 0 means no wrapping. A width of 100 at pixel size 20 gives 100
    // / 11, so 9 columns.
    const int wrapColumns =
        request.wrapWidth > 0 ? std::max(1, static_cast<int>(request.wrapWidth / (0.55f * request.pixelSize)))
                              : 0;
    for (unsigned char ch : utf8) {
      if ((ch & 0xC0) == 0x80) continue;  // UTF-8 continuation byte
      if (ch == '\n') {
        ++lines;
        column = 0;
        continue;
      }
      // Wraps only when another character follows a full line: with 9 columns, 9 characters stay
      // on one line and 10 make two, measured as 99 by 48 at pixel size 20.
      if (wrapColumns > 0 && column == wrapColumns) {
        ++lines;
        column = 0;
      }
      widest = std::max(widest, ++column);
    }
    return {widest * 0.55f * request.pixelSize, lines * 1.2f * request.pixelSize};
  }
  bool SavePng(const std::string&) override { return false; }
};

class NullAudio final : public IAudio {
 public:
  bool PlaySound(const std::string&) override { return true; }
  bool PlayMusic(const std::string&) override { return true; }
  void StopMusic() override {}
  void SetMuted(bool muted) override { m_muted = muted; }
  bool IsMuted() const override { return m_muted; }

 private:
  bool m_muted = false;
};

class NullPlatform final : public IPlatform {
 public:
  void PollEvents(IPlatformEvents&) override {}
  IRenderer& Renderer() override { return m_renderer; }
  IAudio& Audio() override { return m_audio; }
  // An instance of its own instead of the shared default, so its counts stay separate from other
  // platforms.
  IHaptics& Haptics() override { return m_haptics; }

 private:
  NullRenderer m_renderer;
  NullAudio m_audio;
  NullHaptics m_haptics;
};

}  // namespace

std::unique_ptr<IPlatform> CreateNullPlatform() {
  return std::make_unique<NullPlatform>();
}

}  // namespace engine
