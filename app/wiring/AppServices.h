#pragma once
// What a feature's wiring is handed when it is installed: the engine, the
// HTTP client, the settings, and the services that features installed
// earlier offer (null while the feature offering it is not installed).

#include "app/AppConfig.h"
#include "app/AppOptions.h"

namespace engine {
class Engine;
class HttpClient;
}  // namespace engine
namespace game {
class IAdService;
class IEventTracker;
}  // namespace game
namespace wsnet {
class RedPacketData;
}

struct AppServices {
  engine::Engine& engine;
  engine::HttpClient& http;
  const AppOptions& options;
  AppConfig& config;

  wsnet::RedPacketData* client = nullptr;  // the server client (ServerClientWiring)
  game::IAdService* ads = nullptr;         // the ad facade (CashWiring)
  game::IEventTracker* tracker = nullptr;  // attribution events (CashWiring)
  bool gameScreens = false;                // the game scene is built (GameScreensWiring)

  // The data folder, "." when none is set.
  [[nodiscard]] std::string DataDir() const { return config.DataDir().empty() ? "." : config.DataDir(); }
};
