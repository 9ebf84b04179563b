#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/platform/SafeArea.h"

namespace engine {

struct EngineConfig {
  bool headless = false;          // off-screen software target, no window, silent
  bool noGraphics = false;        // no SDL at all: nothing drawn, no screenshots (logic tests)
  float fixedStepSeconds = 0.0f;  // 0 = real time; headless with 0 uses 1/60 s
  int width = 720;                // logical resolution
  int height = 1280;
  int windowWidth = 0;  // initial window size; 0 = the logical size scaled to fit
  int windowHeight = 0;
  std::string resourcesDir = "resources";
  std::string windowTitle = "Word Search";
  bool audio = true;  // false = silent (always silent headless)
  Color clearColor{0.08f, 0.09f, 0.12f, 1.0f};
  int targetFps = 60;  // window mode frame cap
  // Draw again only where a frame differs from the last one; off, every
  // frame is drawn whole (the reference the partial redraw is checked against).
  bool redrawChangesOnly = true;
  // Window mode with nothing changing on screen: wait for input this long
  // at most before the next frame (a timer due sooner wakes it earlier).
  int idleWaitMs = 100;
  // The device's safe area when the platform cannot tell it (desktop SDL
  // has none): a setting, or --safe-area for tests and screenshots. Empty:
  // the platform's.
  SafeArea safeArea;

  // Headless with a fixed step and no SDL: the configuration for unit tests.
  [[nodiscard]] static EngineConfig ForTests(float fixedStep = 1.0f / 60.0f) {
    EngineConfig c;
    c.headless = true;
    c.noGraphics = true;
    c.fixedStepSeconds = fixedStep;
    c.audio = false;
    return c;
  }
};

}  // namespace engine
