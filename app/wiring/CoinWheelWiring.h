#pragma once
// The puzzle game's dialogs: the coin wheel with its button on the home
// screen and the daily login coins (shown once a day for the first seven
// days when the setting "dailyCoins.enabled" is true), both paying into the game's gold.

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
