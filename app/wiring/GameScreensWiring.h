#pragma once
// The game's screens: the scene with the three screens, the top bar, popups
// and coin shop, the game controller and its sound effects. The ad facade
// and event tracker are the ones handed in; without an ad facade the
// stand-in network answers with "ads.standin.outcome" ("none", "complete",
// "skip").

#include <memory>

#include "app/wiring/AppServices.h"
#include "engine/core/ScopedHook.h"

namespace game {
class StandInAdService;
}

class GameScreensWiring {
 public:
  explicit GameScreensWiring(const AppServices& services);
  ~GameScreensWiring();
  GameScreensWiring(const GameScreensWiring&) = delete;
  GameScreensWiring& operator=(const GameScreensWiring&) = delete;

  // False when the scene could not be built.
  [[nodiscard]] bool Built() const { return m_built; }
  // The ad facade the game uses (the one handed in, or the stand-in).
  [[nodiscard]] game::IAdService* Ads() const { return m_ads; }

 private:
  std::unique_ptr<game::StandInAdService> m_standIn;
  game::IAdService* m_ads = nullptr;
  bool m_built = false;
  engine::ScopedHooks m_hooks;
};
