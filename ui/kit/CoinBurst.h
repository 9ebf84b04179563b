#pragma once
// A short burst of coins when points arrive: coins fly out of a point in a
// ring, fade and are gone after kSeconds. Drawn over whatever parent holds
// it; takes no input.
//
//   CoinBurst::Play(*panel, {0, 120});

#include "engine/core/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

class CoinBurst : public engine::Behaviour {
 public:
  static constexpr int kCoins = 10;
  static constexpr float kSeconds = 0.7f;
  static constexpr float kReach = 150.0f;  // how far the coins fly

  // The burst object under parent (it removes itself).
  static CoinBurst& Play(engine::GameObject& parent, engine::Vector2 at, int coins = kCoins);
};
