#pragma once
// The scratch cards: registers their views, opens the card view from a card
// reply, shows scratch-cash gains with the money tip, adds the scratch data
// and the withdrawal records to the view controller's periodic refresh, and
// shows the scratch state in the automation state.

#include "app/wiring/AppServices.h"
#include "engine/core/ScopedHook.h"

class ScratchWiring {
 public:
  explicit ScratchWiring(const AppServices& services);
  ~ScratchWiring();
  ScratchWiring(const ScratchWiring&) = delete;
  ScratchWiring& operator=(const ScratchWiring&) = delete;

 private:
  engine::ScopedHooks m_hooks;  // last member: restored first
};
