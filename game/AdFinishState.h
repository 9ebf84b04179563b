#pragma once

#include <functional>

namespace game {

// How a rewarded-ad request ended.
enum class AdFinishState {
  ADState_None = 0,
  ADState_InterstitialAdCompleted = 1,
  ADState_RewardedAdCompleted = 2,
  ADState_RewardedAdSkip = 3,
  ADState_RewardedAdFailed = 4,  // no video could be shown: nothing was watched
};

// The listener of a rewarded-ad request.
using AD_FINISH_STATE = std::function<void(AdFinishState)>;

}  // namespace game
