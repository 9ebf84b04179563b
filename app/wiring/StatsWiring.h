#pragma once
// The player's statistics: recorded from the game's events into the data
// folder, opened from the home screen's button, with the daily streak the
// daily puzzle knows, kept on the player's account too; and the texts of the settings panel beside it.

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "app/wiring/AppServices.h"
#include "engine/core/ScopedHook.h"
#include "nlohmann/json.hpp"

namespace game {
class DailyPuzzle;
class StatsRecorder;
}  // namespace game

class StatsWiring {
 public:
  // daily: the daily puzzle for the streak; null without one.
  StatsWiring(const AppServices& services, const game::DailyPuzzle* daily);
  ~StatsWiring();
  StatsWiring(const StatsWiring&) = delete;
  StatsWiring& operator=(const StatsWiring&) = delete;

  [[nodiscard]] nlohmann::json State() const;

 private:
  class Server;
  std::unique_ptr<Server> m_server;
  std::unique_ptr<game::StatsRecorder> m_recorder;
  engine::ScopedHooks m_hooks;  // last member: restored first
};
