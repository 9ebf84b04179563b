#pragma once
// The ad facade the reward views ask for rewarded videos. The app's wiring
// sets it; without one, no video is ever shown (and nothing is paid).

namespace game {
class IAdService;
}

class RewardAds {
 public:
  static void Set(game::IAdService* ads) { s_ads = ads; }
  [[nodiscard]] static game::IAdService* Get() { return s_ads; }

 private:
  static inline game::IAdService* s_ads = nullptr;
};
