#pragma once
// The treasure lottery: its screen opens the binding guide through the
// view controller; its data shows in the automation state. The draw hub
// makes the screen from its template (RaidersViewaManager::Create) over its
// own panel.

#include "app/wiring/AppServices.h"
#include "engine/core/ScopedHook.h"

class RaidersWiring {
 public:
  explicit RaidersWiring(const AppServices& services);
  ~RaidersWiring();
  RaidersWiring(const RaidersWiring&) = delete;
  RaidersWiring& operator=(const RaidersWiring&) = delete;

 private:
  engine::ScopedHooks m_hooks;  // last member: restored first
};
