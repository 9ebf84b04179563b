#pragma once
// The one object through which the system shows ads: rewarded videos (or an
// interstitial standing in for one at the server's rate), interstitials and
// the banner. It enforces the cash economy's viewing limits, reports every
// completed view to the server and to attribution, and forwards coin
// purchases to the store.

#include <functional>
#include <memory>
#include <string>

#include "core/Event.h"
#include "game/IAdService.h"

class IAdEconomy;
class IAdSdk;
class IStoreSdk;

using AdFinishState = game::AdFinishState;
using AD_FINISH_STATE = game::AD_FINISH_STATE;

class TavoAdManager final : public game::IAdService {
 public:
  struct Services {
    IAdSdk* sdk = nullptr;             // required
    IStoreSdk* store = nullptr;        // optional: no purchases
    IAdEconomy* economy = nullptr;     // optional: the cash side is off
    std::string appKey;                // the ad SDK's application key (a setting)
    std::function<double()> random01;  // uniform in [0, 1); default a seeded engine
    std::function<void()> stopMusic;   // before an ad
    std::function<void()> resumeMusic;  // after it (closed, skipped or failed)
  };

  static constexpr const char* AdsName_Ironsource = "IronSource";
  static constexpr const char* OfferWallPlacementID = "OfferWall";
  static constexpr int targetFrameRate = 60;

  // The single instance; none when one exists already or no SDK is given.
  [[nodiscard]] static std::unique_ptr<TavoAdManager> Create(Services services);
  [[nodiscard]] static TavoAdManager* instance();
  ~TavoAdManager() override;
  TavoAdManager(const TavoAdManager&) = delete;
  TavoAdManager& operator=(const TavoAdManager&) = delete;

  // game::IAdService
  [[nodiscard]] bool IsRewardReady() override;
  void ShowRewardedAd(AD_FINISH_STATE listener, const std::string& name, bool record,
                      const std::string& place) override;
  void ShowInterstitialAdProb2() override { ShowInterstitialAdProb(); }
  void ShowBannerAd() override;
  void SetIsInGame(bool status) override { isInGame = status; }
  void PurchaseCoin(const std::string& productName) override;
  [[nodiscard]] engine::Event<std::string>& PurchaseCompleted() override { return purchaseCompleted; }

  void ShowInterstitialAd();
  void ShowInterstitialAdProb();
  void HideBannerAd();
  void ShowNativeAd(bool isGame) { (void)isGame; }
  void HideNativeAd(bool isGame) { (void)isGame; }
  void OnRewardedVideoAdClicked();
  void OnApplicationPause(bool paused);
  // The first frame: the analytics SDK starts.
  void Start();

  // Events of the ad SDK.
  void OnRewardedVideoAdRewarded(const std::string& placement);
  void OnRewardedVideoAdSkipped(const std::string& placement);
  void OnRewardedVideoAdShowFailed(const std::string& placement);
  void OnInterstitialAdClosed();
  void OnInterstitialAdShowFailed();
  // Tells the waiting listener that no video could be shown.
  void RewardFailed();

  engine::Event<> splashClose;
  engine::Event<std::string> purchaseCompleted;

  std::string curAdpID;
  std::string adPlaceName;
  std::string curBanner;
  std::string curNative;
  bool isInGame = false;
  bool needRecord = false;
  bool isShowRewardAdRand = false;
  bool isShowRewardAdRandInterstitial = false;
  AD_FINISH_STATE adsFinishListerner;

 private:
  explicit TavoAdManager(Services services);
  void RewardCompleted();
  void ClearDecision();
  void ShowLoadingMessage();
  [[nodiscard]] double Random();
  [[nodiscard]] bool EntryAvailable() const;

  Services m_services;
  bool m_interstitialStandsIn = false;  // the interstitial on screen pays a rewarded request
  std::function<double()> m_defaultRandom;
};
