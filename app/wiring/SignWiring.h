#pragma once
// Sign-in: the first-login red packet (view 15), the seven-day sign-in
// (views 23 and 24) with the red-packet panel's sign marker, and the
// sign-in and cash sign-in data in the cash module's periodic refresh.

#include <nlohmann/json.hpp>

#include "app/wiring/AppServices.h"

namespace engine {
class Engine;
}
#include "engine/core/ScopedHook.h"

class SignWiring {
 public:
  explicit SignWiring(const AppServices& services);
  ~SignWiring();
  SignWiring(const SignWiring&) = delete;
  SignWiring& operator=(const SignWiring&) = delete;
  // After the cash module is installed: adds the sign-in requests to its refresh.
  void JoinRefresh();
  // After the red-packet panel is built: its sign-in button and marker.
  void JoinPanel(engine::Engine& engine);
  // After the withdrawal views are registered: the panel's entry to the cash hub with the timed rows.
  void JoinShop(engine::Engine& engine);
  // The seven-day round, the timed slots and the cash sign-in tasks (automation).
  [[nodiscard]] nlohmann::json State() const;

 private:
  engine::ScopedHooks m_hooks;  // last member: restored first
};
