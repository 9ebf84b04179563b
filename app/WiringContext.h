#pragma once
// What the start-up wiring gets: the engine, the HTTP client, the settings,
// and a place to keep the long-lived objects it creates.

#include <memory>
#include <vector>

#include "app/AppConfig.h"
#include "app/AppOptions.h"

namespace engine {
class Engine;
class HttpClient;
}  // namespace engine

class WiringContext {
 public:
  WiringContext(engine::Engine& engine, engine::HttpClient& http, const AppOptions& options,
                AppConfig& config)
      : engine(engine), http(http), options(options), config(config) {}
  ~WiringContext() { Release(); }
  WiringContext(const WiringContext&) = delete;
  WiringContext& operator=(const WiringContext&) = delete;

  engine::Engine& engine;
  engine::HttpClient& http;
  const AppOptions& options;
  AppConfig& config;

  // Keeps `object` alive until shutdown; objects go in the reverse order of
  // their creation, before the engine.
  template <typename T>
  T& Keep(std::unique_ptr<T> object) {
    T& ref = *object;
    m_kept.push_back(std::shared_ptr<void>(std::move(object)));
    return ref;
  }
  void Release() {
    while (!m_kept.empty()) m_kept.pop_back();
  }

 private:
  std::vector<std::shared_ptr<void>> m_kept;
};
