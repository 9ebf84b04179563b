#pragma once
// The wordsearch app: settings, data folder, engine, HTTP client, wiring,
// the automation port and the main loop.
//
// Headless with the automation port open, frames run only on the port's
// "frames" (and "drag" with framesPerStep) commands, so a tester sees every
// frame it asks for and nothing runs ahead of it. Otherwise frames run
// freely (paced in a window, as fast as possible headless) and the port is
// served between frames.

#include "app/AppOptions.h"

class Application {
 public:
  explicit Application(AppOptions options) : m_options(std::move(options)) {}
  // The process exit code.
  [[nodiscard]] int Run();

 private:
  AppOptions m_options;
};
