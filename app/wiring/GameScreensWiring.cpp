/*
 * Fills the controller's shared defaults from the given services and configuration, hooks up sound
 * and haptics, then builds the game scene. The order matters: the seed is settled before the
 * build, whose options take it from those same defaults. The destructor undoes the changes through
 * m_hooks.
 */
#include "app/wiring/GameScreensWiring.h"

#include "engine/Engine.h"
#include "core/Log.h"
#include "game/WordSearchController.h"
#include "game/screens/GameSceneBuilder.h"
#include "game/screens/ScreenHaptics.h"
#include "game/screens/ScreenSounds.h"
#include "game/screens/StandInAdService.h"

GameScreensWiring::GameScreensWiring(const AppServices& services) {
  // The controller's defaults go back to what they were when this goes.
  auto& defaults = game::WordSearchController::Defaults();
  // The copy is taken before the first change below, since defaults refers to the shared object
  // itself.
  m_hooks.Undo([saved = defaults] { game::WordSearchController::Defaults() = saved; });
  if (!services.config.DataDir().empty()) defaults.dataFolder = services.config.DataDir();
  if (services.config.Has("game.seed"))
    defaults.seed = static_cast<std::uint64_t>(services.config.GetNumber("game.seed"));
  if (services.tracker != nullptr) defaults.tracker = services.tracker;
  if (services.ads != nullptr) defaults.ads = services.ads;
  if (defaults.ads == nullptr) {
    const std::string setting = services.config.GetString("ads.standin.outcome", "none");
    auto outcome = game::StandInAdService::ParseOutcome(setting);
    if (!outcome) {
      wslog::Warning("[GameScreensWiring] Unknown ads.standin.outcome \"", setting, "\"; no videos.");
      outcome = game::StandInAdService::Outcome::None;
    }
    m_standIn = std::make_unique<game::StandInAdService>(&services.engine, *outcome);
    defaults.ads = m_standIn.get();
  }
  m_ads = defaults.ads;

  m_hooks.Set(&game::ScreenSounds::SetAudio, &services.engine.Audio());
  m_hooks.Set(&game::ScreenHaptics::SetHaptics, &services.engine.Haptics());
  game::GameSceneBuilder::Options options;
  options.seed = defaults.seed;
  m_built = game::GameSceneBuilder::Build(services.engine, options).has_value();
}

GameScreensWiring::~GameScreensWiring() {
  // Runs while m_standIn is still alive, so the defaults stop pointing at it before it is freed.
  m_hooks.RestoreAll();
}
