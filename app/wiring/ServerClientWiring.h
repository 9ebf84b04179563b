#pragma once
// The server client: the cash economy's session (server list, ban query,
// login, heartbeat, points) on the engine's HTTP client and scheduler. It
// starts asking for the server list at once; later features attach their
// views, attribution and activity hooks to it.

#include <memory>
#include <nlohmann/json.hpp>

#include "app/wiring/AppServices.h"
#include "engine/core/ScopedHook.h"

namespace wsnet {
class EngineHttpTransport;
class EngineNetScheduler;
class RedPacketData;
}  // namespace wsnet

class ServerClientWiring {
 public:
  explicit ServerClientWiring(const AppServices& services);
  ~ServerClientWiring();
  ServerClientWiring(const ServerClientWiring&) = delete;
  ServerClientWiring& operator=(const ServerClientWiring&) = delete;

  // Null when the settings do not allow a client.
  [[nodiscard]] wsnet::RedPacketData* Client() const { return m_client.get(); }
  // The "cash" part of the automation state.
  [[nodiscard]] nlohmann::json State() const;

 private:
  std::unique_ptr<wsnet::EngineHttpTransport> m_transport;
  std::unique_ptr<wsnet::EngineNetScheduler> m_scheduler;
  std::unique_ptr<wsnet::RedPacketData> m_client;
  engine::ScopedHooks m_hooks;
};
