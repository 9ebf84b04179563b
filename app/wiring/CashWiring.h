#pragma once
// Start-up of the cash framework: text tables and fonts, the XML store key,
// the countdowns, the stand-in SDKs with the ad facade and attribution, the
// server client's views and hooks, and the cash-module launcher. Called by
// the app's wiring after the server client exists and before the game scene.

#include <functional>
#include <nlohmann/json.hpp>

class WiringContext;

namespace game {
class IAdService;
class IEventTracker;
}  // namespace game

class CashWiring {
 public:
  struct Result {
    game::IAdService* ads = nullptr;                  // the game's ad service
    game::IEventTracker* tracker = nullptr;           // the game's attribution events
    std::function<nlohmann::json()> automationState;  // the "ads" part of the automation state
  };
  static Result Build(WiringContext& context);
};
