#pragma once
// The ad SDK as the facade uses it: rewarded video, interstitial and banner.
// Results come back through the listener on the main thread.

#include <functional>
#include <string>

class IAdSdk {
 public:
  struct Listener {
    std::function<void(const std::string& placement)> rewardedCompleted;  // watched to the end
    std::function<void(const std::string& placement)> rewardedSkipped;    // closed before the end
    std::function<void(const std::string& placement)> rewardedFailed;     // could not be shown
    std::function<void()> rewardedClicked;
    std::function<void()> interstitialClosed;
    std::function<void()> interstitialFailed;
    std::function<void()> bannerLoaded;
  };

  virtual ~IAdSdk() = default;
  // appKey is a setting; never logged.
  virtual void Init(const std::string& appKey, Listener listener) = 0;
  [[nodiscard]] virtual bool IsRewardedVideoAvailable(const std::string& placement) const = 0;
  [[nodiscard]] virtual bool IsInterstitialReady() const = 0;
  virtual void ShowRewardedVideo(const std::string& placement) = 0;
  virtual void ShowInterstitial() = 0;
  virtual void LoadInterstitial() = 0;
  virtual void LoadBanner() = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void OnApplicationPause(bool paused) = 0;
};
