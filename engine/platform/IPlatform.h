#pragma once
// The operating-system side of the engine: window or off-screen target,
// events, drawing, sound and vibration. Made by a factory (SDL, or the null platform
// for logic tests), so nothing above engine/sdl sees SDL.

#include <memory>
#include <string>

#include "engine/core/Rect.h"
#include "engine/platform/SafeArea.h"
#include "engine/input/TextInput.h"

namespace engine {

class IRenderer;
class IAudio;
class IHaptics;
struct EngineConfig;

// What the platform reports while polling (logical screen coordinates).
class IPlatformEvents {
 public:
  virtual ~IPlatformEvents() = default;
  virtual void PlatformPointerDown(float x, float y) = 0;
  virtual void PlatformPointerMove(float x, float y) = 0;
  virtual void PlatformPointerUp(float x, float y) = 0;
  virtual void PlatformBack() = 0;
  virtual void PlatformQuit() = 0;
  virtual void PlatformPause(bool paused) = 0;
  // Text input while a field has focus: committed text, the IME's composition, editing keys.
  virtual void PlatformTextInput(const std::string& utf8) { (void)utf8; }
  virtual void PlatformTextEditing(const std::string& utf8) { (void)utf8; }
  virtual void PlatformEditKey(EditKey key) { (void)key; }
};

class IPlatform {
 public:
  virtual ~IPlatform() = default;
  virtual void PollEvents(IPlatformEvents& events) = 0;
  // Blocks until an event is waiting or timeoutMs have passed (window mode
  // while nothing moves on screen).
  virtual void WaitForEvents(int timeoutMs);
  // Thread-safe: ends a WaitForEvents early (work was posted to the main thread).
  virtual void Wake() {}
  [[nodiscard]] virtual IRenderer& Renderer() = 0;
  [[nodiscard]] virtual IAudio& Audio() = 0;
  // Vibration: the device's rumble where it has one; the default plays none.
  [[nodiscard]] virtual IHaptics& Haptics();
  // Text input at a screen rectangle (logical pixels): the IME's window and the phone's
  // on-screen keyboard. Platforms without text input ignore these.
  virtual void StartTextInput(const Rect& screenRect) { (void)screenRect; }
  virtual void StopTextInput() {}
  [[nodiscard]] virtual std::string ClipboardText() { return ""; }
  // What the device covers or reserves at the screen's edges, in logical
  // pixels; empty where the platform cannot tell.
  [[nodiscard]] virtual SafeArea DeviceSafeArea() const { return {}; }
};

// No window, no drawing, no sound.
[[nodiscard]] std::unique_ptr<IPlatform> CreateNullPlatform();
// SDL: a window, or with config.headless an off-screen software target and
// no sound device. Null with the reason in error when SDL cannot start.
[[nodiscard]] std::unique_ptr<IPlatform> CreateSdlPlatform(const EngineConfig& config, std::string& error);

}  // namespace engine
