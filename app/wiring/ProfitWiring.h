#pragma once
// Dividends: the dividend views (overview, compounding, ranking, close
// confirmation), the data holder's follow-up requests and messages, the
// bonus data in the cash module's periodic refresh and the dividend button
// on the red-packet panel.

#include <nlohmann/json.hpp>

#include "app/wiring/AppServices.h"
#include "engine/core/ScopedHook.h"

namespace engine {
class Engine;
}

class ProfitWiring {
 public:
  explicit ProfitWiring(const AppServices& services);
  ~ProfitWiring();
  ProfitWiring(const ProfitWiring&) = delete;
  ProfitWiring& operator=(const ProfitWiring&) = delete;
  // After the red-packet panel is built: its dividend button.
  void JoinPanel(engine::Engine& engine);
  // Dragons, money, pieces and the ranking as the client holds them (automation).
  [[nodiscard]] nlohmann::json State() const;

 private:
  engine::ScopedHooks m_hooks;  // last member: restored first
};
