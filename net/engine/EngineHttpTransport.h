#pragma once
// The server client's transport on the engine's HTTP client (libcurl multi,
// completions on the main thread from the engine's per-frame Pump()).

#include "net/IHttpTransport.h"

namespace engine {
class HttpClient;
}

namespace wsnet {

class EngineHttpTransport final : public IHttpTransport {
 public:
  explicit EngineHttpTransport(engine::HttpClient& client) : m_client(client) {}
  void Start(HttpTransfer transfer, std::function<void(HttpTransferResult)> done) override;

 private:
  engine::HttpClient& m_client;
};

}  // namespace wsnet
