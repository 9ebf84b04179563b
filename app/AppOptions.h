#pragma once
// What the command line of wordsearch asks for.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/SafeArea.h"

struct AppOptions {
  std::string dataDir;                // the app's private data folder
  std::string resourcesDir;           // root of "Prefabs/...", "Config/...", word lists
  std::string configFile;             // JSON settings; empty: built-in defaults
  std::string serverListUrl;          // overrides the config's server-list URL when set
  bool headless = false;              // off-screen target, no window, silent
  int fixedStepMs = 0;                // 0: real time (headless: 1/60 s)
  std::uint64_t frames = 0;           // quit after this many frames; 0: run until quit
  std::optional<int> automationPort;  // 0: pick a free port
  std::string screenshotPath;         // PNG written when quitting
  int windowWidth = 0;                // --window-size: the screen the canvas adapts to; 0: 720 x 1280
  int windowHeight = 0;
  engine::SafeArea safeArea;          // --safe-area: insets the platform cannot tell (notch, home indicator)
  std::string renderTemplate;         // set: draw only this template ("Prefabs/X") to renderOut
  std::string renderOut;              // the PNG of renderTemplate
  int renderWidth = 720;              // logical size of the template's screen
  int renderHeight = 1280;
  bool help = false;
};
