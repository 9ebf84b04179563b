#pragma once
// The reward views: the gain tip, the revival window, the task list, the
// points hub and the score-video badge it lends the red-packet panel; the
// ad facade the cash views' videos play through. Installed after the game
// screens and before the red-packet entry.

#include "app/wiring/AppServices.h"
#include "engine/core/ScopedHook.h"

class RewardsWiring {
 public:
  explicit RewardsWiring(const AppServices& services);
  ~RewardsWiring();
  RewardsWiring(const RewardsWiring&) = delete;
  RewardsWiring& operator=(const RewardsWiring&) = delete;

 private:
  engine::ScopedHooks m_hooks;
};
