#pragma once
// The daily puzzle: its requests go through the server client, its texts
// come from the text tables, its card sits on the home screen and it hears
// when a board is complete.

#include <memory>

#include "app/wiring/AppServices.h"
#include "core/Event.h"
#include "engine/core/ScopedHook.h"
#include "nlohmann/json.hpp"

namespace game {
class DailyPuzzle;
}

class DailyWiring {
 public:
  explicit DailyWiring(const AppServices& services);
  ~DailyWiring();
  DailyWiring(const DailyWiring&) = delete;
  DailyWiring& operator=(const DailyWiring&) = delete;

  // For the automation port: today's puzzle as the client has it.
  [[nodiscard]] nlohmann::json State() const;
  [[nodiscard]] const game::DailyPuzzle* Puzzle() const { return m_puzzle.get(); }

 private:
  class Server;
  std::unique_ptr<Server> m_server;
  std::unique_ptr<game::DailyPuzzle> m_puzzle;
  engine::ScopedConnection m_boardState;
  engine::ScopedHooks m_hooks;  // last member: restored first
};
