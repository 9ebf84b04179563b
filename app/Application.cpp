/*
 * Runs the app from start to exit: it loads the settings, prepares the data folder, creates the
 * engine and HTTP client, opens the automation port if asked and then loops. Each turn checks for
 * a stop signal, serves the port's commands and, unless frames are stepped by command, runs one
 * frame. The order of set-up matters because later steps read what earlier ones stored in
 * AppConfig. On the way out the screenshot, the queued replies and the saved settings are dealt
 * with while the features are still installed.
 */
#include "app/Application.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/AppConfig.h"
#include "app/AutomationCommands.h"
#include "app/AutomationServer.h"
#include "app/AutomationState.h"
#include "app/CommandLine.h"
#include "app/TemplatePreview.h"
#include "app/Wiring.h"
#include "engine/CanvasSize.h"
#include "engine/Engine.h"
#include "engine/http/HttpClient.h"
#include "core/Log.h"
#include "storage/UserDefault.h"

namespace {

// The one thing the signal handler touches. Logging and quitting are left to the main loop, since
// very few calls are allowed inside a handler.
std::atomic<bool> g_stopRequested{false};

// SIGTERM / SIGINT end the main loop normally, so settings are saved and the
// screenshot is written.
void OnStopSignal(int) {
  g_stopRequested = true;
}

constexpr int kExitFailure = 1;
constexpr int kIdleWaitMs = 50;  // headless + automation: wait for a command this long per turn
}  // namespace

int Application::Run() {
  // A template preview returns here, before the config file is read or the data folder is created.
  if (!m_options.renderTemplate.empty()) return TemplatePreview::Render(m_options);
  AppConfig& config = AppConfig::Instance();
  if (!m_options.configFile.empty()) {
    std::string error;
    if (!config.LoadFile(m_options.configFile, error)) {
      std::cerr << "wordsearch: " << error << "\n";
      return CommandLine::kExitBadArguments;
    }
  }
  // Must follow LoadFile, which replaces the whole tree and would wipe this override.
  if (!m_options.serverListUrl.empty()) config.Set("net.serverListUrl", m_options.serverListUrl);

  std::error_code ec;
  std::filesystem::create_directories(m_options.dataDir, ec);
  // The folder's existence decides, not the result of creating it, so a folder that was already
  // there passes.
  if (!std::filesystem::is_directory(m_options.dataDir, ec)) {
    std::cerr << "wordsearch: cannot create the data folder '" << m_options.dataDir << "'\n";
    return kExitFailure;
  }
  config.SetDataDir(m_options.dataDir);
  config.SetResourcesDir(m_options.resourcesDir);
  UserDefault::Open(m_options.dataDir);

  engine::EngineConfig engineConfig;
  engineConfig.headless = m_options.headless;
  engineConfig.audio = !m_options.headless;
  engineConfig.resourcesDir = m_options.resourcesDir;
  if (m_options.windowWidth > 0 && m_options.windowHeight > 0) {
    const engine::CanvasSize canvas = engine::CanvasSize::ForWindow(m_options.windowWidth, m_options.windowHeight);
    engineConfig.width = canvas.width;
    engineConfig.height = canvas.height;
    engineConfig.windowWidth = m_options.windowWidth;
    engineConfig.windowHeight = m_options.windowHeight;
  }
  engineConfig.safeArea = m_options.safeArea;
  // Milliseconds to seconds: 16 becomes 0.016. With 0 the engine config keeps its own default.
  if (m_options.fixedStepMs > 0)
    engineConfig.fixedStepSeconds = static_cast<float>(m_options.fixedStepMs) / 1000.0f;
  std::string error;
  std::unique_ptr<engine::Engine> engine = engine::Engine::Create(engineConfig, error);
  if (!engine) {
    std::cerr << "wordsearch: cannot start the engine: " << error << "\n";
    return kExitFailure;
  }

  engine::HttpClientOptions httpOptions;
  httpOptions.timeoutSeconds = config.HttpTimeoutSeconds();
  engine::HttpClient http(httpOptions);
  // Requests are pumped at the start of a frame, without waiting. The connection is declared after
  // http and so is destroyed before it, which matters because the lambda holds a reference to
  // http.
  engine::ScopedConnection pump = engine->OnFrameBegin.Connect([&http] { http.Pump(0); });

  AutomationServer automation;
  // Tests whether a port was given at all, so port 0 still opens a listener.
  if (m_options.automationPort) {
    if (!automation.Listen(*m_options.automationPort, error)) {
      std::cerr << "wordsearch: automation port: " << error << "\n";
      return kExitFailure;
    }
    // Testers read the port from the first line of standard output.
    std::printf("automation port %d\n", automation.Port());
    // Output to a pipe is buffered, so without the flush a tester waiting for the port line might
    // not see it while the app runs.
    std::fflush(stdout);
    wslog::Info("[Application] automation port on 127.0.0.1:", automation.Port());
  }

  int exitCode = 0;
  {
    // Every feature, installed in order; removed in reverse when the block
    // ends, before the engine goes.
    Wiring wiring(*engine, http, m_options, config);

    AutomationCommands commands(*engine);
    const bool stepOnCommand = m_options.headless && automation.Listening();
    // A frame limit of 0 makes this false for good, leaving the loop to end by a quit or a signal.
    auto framesDone = [&] {
      return m_options.frames > 0 && engine->GetClock().FrameCount() >= m_options.frames;
    };
    g_stopRequested = false;
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);
    while (!engine->QuitRequested() && !framesDone()) {
      if (g_stopRequested) {
        wslog::Info("[Application] stop requested by a signal");
        engine->Quit();
        break;
      }
      if (automation.Listening()) {
        // When frames wait for commands, Poll sleeps up to 50 ms so that the idle loop does not
        // spin. Otherwise it returns at once and does not hold up the next frame.
        for (const AutomationServer::Line& line : automation.Poll(stepOnCommand ? kIdleWaitMs : 0)) {
          AutomationCommands::Result result = commands.Execute(line.text);
          // An indent of -1 keeps the reply on one line, as the protocol needs. The replace
          // handler swaps invalid UTF-8 for a substitute character, where the default handler
          // would throw.
          automation.Send(line.client,
                          result.reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
          // The reply is queued before the quit, and the break below drops commands left in this
          // batch.
          if (result.quit) engine->Quit();
          if (engine->QuitRequested()) break;
        }
      }
      if (!stepOnCommand && !engine->QuitRequested()) engine->Run(1);
    }

    if (!m_options.screenshotPath.empty() && !engine->Screenshot(m_options.screenshotPath)) {
      std::cerr << "wordsearch: could not write the screenshot '" << m_options.screenshotPath << "'\n";
      exitCode = kExitFailure;
    }
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    // Gives replies still queued, such as the one to "quit", up to a second to go out before the
    // sockets close.
    automation.Flush(1000);
    UserDefault::getInstance().SaveAll();
  }
  automation.Close();
  return exitCode;
}
