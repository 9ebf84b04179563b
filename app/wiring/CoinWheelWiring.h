#pragma once
// The coin wheel of the puzzle game: its button on the home screen, the
// game's dialog layer, the ad facade and the game's gold.

#include <nlohmann/json.hpp>

#include "app/wiring/AppServices.h"
#include "engine/core/ScopedHook.h"

class CoinWheelWiring {
 public:
  explicit CoinWheelWiring(const AppServices& services);
  ~CoinWheelWiring();
  CoinWheelWiring(const CoinWheelWiring&) = delete;
  CoinWheelWiring& operator=(const CoinWheelWiring&) = delete;
  [[nodiscard]] nlohmann::json State() const;

 private:
  engine::ScopedHooks m_hooks;  // last member: restored first
};
