#pragma once
// The economy server: the envelope endpoints and the network-time endpoint
// on the public address, the admin interface on its own address, all over
// one database.
//
//   std::string error;
//   auto server = EconomyServer::Create(config, error);   // opens the database
//   if (!server || !server->Start(error)) { print error; exit 1; }
//   // ... server->Port(), server->AdminPort() ...
//   server->Stop();   // finishes the requests in flight

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/config/EconomyConfig.h"

namespace wsserver {

class RouteTable;

class EconomyServer {
 public:
  using ClockSource = std::function<std::int64_t()>;  // Unix seconds; empty = system clock

  [[nodiscard]] static std::unique_ptr<EconomyServer> Create(const EconomyConfig& config, std::string& error,
                                                             ClockSource clock = {});
  ~EconomyServer();

  // Binds both addresses (port 0 picks a free port) and starts serving.
  [[nodiscard]] bool Start(std::string& error);
  void Stop();
  [[nodiscard]] int Port() const;
  [[nodiscard]] int AdminPort() const;
  [[nodiscard]] std::string Host() const;
  [[nodiscard]] std::string AdminHost() const;

  struct Impl;
  explicit EconomyServer(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> m_impl;
};

// Every endpoint of the public address, with its rate class (the server, the fuzz target).
void RegisterEconomyRoutes(RouteTable& routes);

// Keeps freed heap in the process instead of returning it to the kernel after
// every transaction. Process-wide; Create calls it, once.
void TuneAllocator();

// "HOST:PORT" -> host and port; false when malformed.
[[nodiscard]] bool SplitHostPort(const std::string& text, std::string& host, int& port);

}  // namespace wsserver
