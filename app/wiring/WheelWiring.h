#pragma once
// The lucky wheel and the points hub: the hub's panels go into the cash
// canvas once it exists and are handed to the hub object; the hub asks for
// the wheel data once after login; the spin check code's constants come
// from the settings ("wheel").

#include <nlohmann/json.hpp>

#include "app/wiring/AppServices.h"
#include "engine/core/ScopedHook.h"

class WheelWiring {
 public:
  explicit WheelWiring(const AppServices& services);
  ~WheelWiring();
  WheelWiring(const WheelWiring&) = delete;
  WheelWiring& operator=(const WheelWiring&) = delete;
  [[nodiscard]] nlohmann::json State() const;

 private:
  engine::ScopedHooks m_hooks;  // last member: restored first
};
