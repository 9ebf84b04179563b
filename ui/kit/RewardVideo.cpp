/*
 * Forwards a video request to the ad facade and guards the callback with a weak reference to the
 * owner's token.
 */
#include "ui/kit/RewardVideo.h"

#include "core/Log.h"
#include "game/IAdService.h"
#include "ui/kit/RewardAds.h"

bool RewardVideo::Show(const Token& owner, const std::string& name, const std::string& place,
                       std::function<void(bool completed)> done) {
  game::IAdService* ads = RewardAds::Get();
  if (ads == nullptr) {
    wslog::Warning("[RewardVideo] No ad facade; the video for ", name, " is not shown.");
    return false;
  }
  // Holding the token weakly keeps the callback from prolonging the owner's life.
  std::weak_ptr<int> alive = owner;
  ads->ShowRewardedAd(
      [alive, done = std::move(done)](game::AdFinishState state) {
        if (alive.expired() || !done) return;
        // Any other finish state reports false.
        done(state == game::AdFinishState::ADState_RewardedAdCompleted);
      },
      name, false, place);
  return true;
}
