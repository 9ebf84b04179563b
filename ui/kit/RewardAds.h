#pragma once
// The ad facade the reward views ask for rewarded videos. The app's wiring
// sets it; without one, no video is ever shown (and nothing is paid).

#include <utility>

namespace game {
class IAdService;
}

class RewardAds {
 public:
  static game::IAdService* Set(game::IAdService* ads) { return std::exchange(s_ads, ads); }
  [[nodiscard]] static game::IAdService* Get() { return s_ads; }

 private:
  static inline game::IAdService* s_ads = nullptr;
};
