/*
 * Answers a rewarded request with a rewarded video or an interstitial and turns the SDK's later
 * callback into the finish state the caller waits for. IsRewardReady makes the choice and keeps it
 * in two flags; ShowRewardedAd follows them, stores the listener and starts the ad. The SDK
 * callbacks, wired in the constructor, end in RewardCompleted, RewardFailed or a skip, and each of
 * these hands the listener out once. The store and the economy may be null, so their uses are
 * guarded.
 */
#include "ads/TavoAdManager.h"

#include <random>
#include <sstream>

#include "ads/AppLogSDK.h"
#include "ads/AppsflyerMgr.h"
#include "ads/IAdEconomy.h"
#include "ads/IAdSdk.h"
#include "ads/IStoreSdk.h"
#include "config/LocalizeUtil.h"
#include "core/Log.h"
#include "storage/UserDefault.h"

namespace {
TavoAdManager* g_instance = nullptr;

constexpr const char* kShowRewardedAdCount = "ShowRewardedAdCount";
constexpr const char* kNoAd1 = "NoAd1";
constexpr const char* kNoAd2 = "NoAd2";
constexpr const char* kPlayerGuide = "player_guide";
constexpr int kTargetTypeEventLevel = 101;
constexpr int kPlayerLevelId = 1000;
// The rates before the server sends its own (and without an economy).
constexpr double kRewardInterstitialRate = 0.3;
constexpr double kInterstitialRate = 0.2;
}  // namespace

std::unique_ptr<TavoAdManager> TavoAdManager::Create(Services services) {
  if (g_instance != nullptr) {
    wslog::Warning("[TavoAdManager] An ad manager exists already; the new one is dropped.");
    return nullptr;
  }
  // This check lets the rest of the class use m_services.sdk without testing it.
  if (services.sdk == nullptr) {
    wslog::Error("[TavoAdManager] No ad SDK given.");
    return nullptr;
  }
  return std::unique_ptr<TavoAdManager>(new TavoAdManager(std::move(services)));
}

TavoAdManager* TavoAdManager::instance() {
  return g_instance;
}

TavoAdManager::TavoAdManager(Services services) : m_services(std::move(services)) {
  g_instance = this;
  auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
  m_defaultRandom = [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };

  IAdSdk::Listener listener;
  listener.rewardedCompleted = [this](const std::string& p) { OnRewardedVideoAdRewarded(p); };
  listener.rewardedSkipped = [this](const std::string& p) { OnRewardedVideoAdSkipped(p); };
  listener.rewardedFailed = [this](const std::string& p) { OnRewardedVideoAdShowFailed(p); };
  listener.rewardedClicked = [this] { OnRewardedVideoAdClicked(); };
  listener.interstitialClosed = [this] { OnInterstitialAdClosed(); };
  listener.interstitialFailed = [this] { OnInterstitialAdShowFailed(); };
  listener.bannerLoaded = [this] {
    curBanner = AdsName_Ironsource;
    m_services.sdk->DisplayBanner();
  };
  m_services.sdk->Init(m_services.appKey, std::move(listener));
  m_services.sdk->LoadInterstitial();
  m_services.sdk->LoadBanner();

  if (m_services.store != nullptr) {
    IStoreSdk::Listener store;
    store.purchaseCompleted = [this](const std::string& product, double price) {
      // The stream's default format drops trailing zeros: a price of 0.99 gives the event
      // Buy_0.99, while 5.0 gives Buy_5.
      std::ostringstream priceText;
      priceText << price;
      AppsflyerMgr::TrackEvent("Buy_" + priceText.str(), "1");
      AppsflyerMgr::Purchase(product, priceText.str());
      purchaseCompleted.Invoke(product);
    };
    store.purchaseFailed = [this](const std::string& product, IStoreSdk::Failure failure) {
      PurchaseFailed().Invoke(product);
      if (failure == IStoreSdk::Failure::NotInitialized) {
        wslog::Warning("[TavoAdManager] IAP purchasing failed: In-App Purchasing is not initialized.");
      } else if (failure == IStoreSdk::Failure::ProductNotFound) {
        wslog::Warning("[TavoAdManager] IAP purchasing failed: Not found product with name: ", product,
                       " or its id is invalid.");
      } else {
        wslog::Info("[TavoAdManager] IAP purchase of ", product, " cancelled.");
      }
    };
    m_services.store->SetListener(std::move(store));
  }
}

TavoAdManager::~TavoAdManager() {
  if (g_instance == this) g_instance = nullptr;
}

void TavoAdManager::Start() {
  AppLogSDK::InitSDK();
}

double TavoAdManager::Random() {
  return m_services.random01 ? m_services.random01() : m_defaultRandom();
}

// True only with an economy present, so code behind this check may dereference m_services.economy.
bool TavoAdManager::EntryAvailable() const {
  return m_services.economy != nullptr && m_services.economy->GetRedPacketEntry();
}

// The interstitial flag is set only together with the general one, so both are dropped as a pair
// and the next IsRewardReady draws again.
void TavoAdManager::ClearDecision() {
  isShowRewardAdRand = false;
  isShowRewardAdRandInterstitial = false;
}

// A choice already made is returned without a new draw or SDK query, so repeated polling does not
// change it. Otherwise the draw sets which kind is preferred, and the other kind serves as
// fallback. With the rate at 0.3, a draw of 0.25 tries the interstitial first and 0.7 the rewarded
// video; false means neither is ready.
bool TavoAdManager::IsRewardReady() {
  if (isShowRewardAdRand) return true;
  IAdSdk& sdk = *m_services.sdk;
  const double r = Random();
  const double rate =
      m_services.economy ? m_services.economy->RewardInterstitialRate() : kRewardInterstitialRate;
  const bool rewarded = sdk.IsRewardedVideoAvailable(adPlaceName);
  const bool interstitial = sdk.IsInterstitialReady();
  ClearDecision();
  if (r >= rate) {
    if (rewarded) {
      isShowRewardAdRand = true;
    } else if (interstitial) {
      isShowRewardAdRand = isShowRewardAdRandInterstitial = true;
    }
  } else {
    if (interstitial) {
      isShowRewardAdRand = isShowRewardAdRandInterstitial = true;
    } else if (rewarded) {
      isShowRewardAdRand = true;
    }
  }
  return isShowRewardAdRand;
}

// Takes the interstitial path only if the flags say so; otherwise, even when nothing was ready, it
// goes on to the rewarded path, which checks again and reports the failure. name labels the view
// in tracking and in the watch report, while place is what the SDK is asked to show.
void TavoAdManager::ShowRewardedAd(AD_FINISH_STATE listener, const std::string& name, bool record,
                                   const std::string& place) {
  if (!isShowRewardAdRand) (void)IsRewardReady();
  adsFinishListerner = std::move(listener);
  IAdSdk& sdk = *m_services.sdk;

  if (isShowRewardAdRandInterstitial) {
    if (!sdk.IsInterstitialReady()) {
      ClearDecision();
      RewardFailed();
      return;
    }
    curAdpID = AdsName_Ironsource;
    needRecord = record;
    adPlaceName = name;
    AppsflyerMgr::TrackEvent(std::string("LoadRewardedAd") + curAdpID, "1");
    AppsflyerMgr::TrackEvent("ShowReward_" + name, "1");
    if (m_services.stopMusic) m_services.stopMusic();
    // Set before the show call, since OnInterstitialAdClosed reads it to tell whether closing the
    // ad pays the waiting listener.
    m_interstitialStandsIn = true;
    sdk.ShowInterstitial();
    if (m_services.economy) m_services.economy->BeginWatchCoolDown(curAdpID);
    return;
  }

  UserDefault& settings = UserDefault::getInstance();
  const int before = settings.getIntegerForKey(kShowRewardedAdCount, 0);
  settings.setIntegerForKey(kShowRewardedAdCount, before + 1);
  if (!sdk.IsRewardedVideoAvailable(place)) {
    ClearDecision();
    // Follows an unbroken run of failures from the very first counted request; failed requests
    // count too. Failing at count 0 sets NoAd1, failing at count 1 with NoAd1 set adds NoAd2, and
    // failing at count 2 with NoAd2 set sends the third event. One available video among them
    // leaves the next mark unset, so the later events stay silent.
    if (before == 0) {
      AppsflyerMgr::TrackEvent("首次观看就失败1", "1");
      settings.setBoolForKey(kNoAd1, true);
    } else if (before == 1 && settings.getBoolForKey(kNoAd1, false)) {
      AppsflyerMgr::TrackEvent("首次观看就失败2", "1");
      settings.setBoolForKey(kNoAd2, true);
    } else if (before == 2 && settings.getBoolForKey(kNoAd2, false)) {
      AppsflyerMgr::TrackEvent("首次观看就失败3", "1");
    }
    if (EntryAvailable()) ShowLoadingMessage();
    RewardFailed();
    return;
  }

  adPlaceName = name;
  needRecord = record;
  // The viewing limit applies only while the cash entry is open; without it the economy is not
  // asked and the video is shown.
  if (EntryAvailable() && !m_services.economy->IsCanWatchAds()) {
    m_services.economy->ShowMessage("Tips", LocalizeUtil::GetText("NoVideoDes"), 30, "");
    RewardFailed();
    return;
  }
  curAdpID = AdsName_Ironsource;
  AppsflyerMgr::TrackEvent(std::string("LoadRewardedAd") + curAdpID, "1");
  AppsflyerMgr::TrackEvent("ShowReward_" + name, "1");
  if (m_services.stopMusic) m_services.stopMusic();
  m_interstitialStandsIn = false;
  sdk.ShowRewardedVideo(place);
  if (m_services.economy) m_services.economy->BeginWatchCoolDown(curAdpID);
}

// Needs a non-null economy; ShowRewardedAd calls it only behind EntryAvailable.
void TavoAdManager::ShowLoadingMessage() {
  const int coolDown = m_services.economy->AdCoolDownSeconds();
  if (coolDown > 0) {
    m_services.economy->ShowMessage("Tips", "Loading video, please try later.", 26,
                                    m_services.economy->FormatCountdown(coolDown));
  } else {
    m_services.economy->ShowMessage("Tips", "AD is loading...", 30, "");
  }
}

void TavoAdManager::RewardCompleted() {
  ClearDecision();
  m_interstitialStandsIn = false;
  AppsflyerMgr::TrackEvent("RewardedAdCompleted_" + adPlaceName, "1");
  AppsflyerMgr::TrackEvent("total_reward", "1");
  // The listener may start another request; keep ours until it returns.
  AD_FINISH_STATE listener = std::move(adsFinishListerner);
  // Emptied explicitly, as a moved-from std::function has unspecified content, and before the
  // call, so a listener stored by a nested request is not wiped afterwards.
  adsFinishListerner = nullptr;
  if (listener) listener(AdFinishState::ADState_RewardedAdCompleted);
  AppsflyerMgr::TrackWatchAd();
  AppLogSDK::EventPurchase();
  if (EntryAvailable()) {
    IAdEconomy& economy = *m_services.economy;
    // The watched-video event counts against the server's own video count:
    // it goes once the watch report has been answered, never before it.
    std::function<void()> afterReply;
    if (needRecord) {
      // Read here and captured by value, so the event carries the count as of this view even if
      // more views finish before the reply.
      const int watched = UserDefault::getInstance().getIntegerForKey(AppsflyerMgr::kWatchCount, 0);
      IAdEconomy* target = &economy;
      afterReply = [target, watched] { target->SendPlayerEvent(kTargetTypeEventLevel, kPlayerLevelId, 0, watched); };
    }
    economy.SendWatchVideoRequest(adPlaceName, curAdpID, std::move(afterReply));
    economy.UpdateAdsTimes(curAdpID);
  }
}

void TavoAdManager::OnRewardedVideoAdRewarded(const std::string&) {
  if (m_services.resumeMusic) m_services.resumeMusic();
  RewardCompleted();
}

void TavoAdManager::OnRewardedVideoAdSkipped(const std::string&) {
  if (m_services.resumeMusic) m_services.resumeMusic();
  ClearDecision();
  AD_FINISH_STATE listener = std::move(adsFinishListerner);
  adsFinishListerner = nullptr;
  if (listener) listener(AdFinishState::ADState_RewardedAdSkip);
}

void TavoAdManager::OnRewardedVideoAdShowFailed(const std::string&) {
  wslog::Warning("[TavoAdManager] The rewarded video could not be shown.");
  if (m_services.resumeMusic) m_services.resumeMusic();
  ClearDecision();
  RewardFailed();
}

void TavoAdManager::RewardFailed() {
  // The caller learns that nothing was watched, so it can undo what it set
  // up for the video (a closed popup, a pending reward).
  AD_FINISH_STATE listener = std::move(adsFinishListerner);
  adsFinishListerner = nullptr;
  if (listener) listener(AdFinishState::ADState_RewardedAdFailed);
}

// Serves both kinds of interstitial; only one standing in for a video pays the listener, and
// RewardCompleted resets the mark. Another is loaded either way, so that the next request can find
// one ready.
void TavoAdManager::OnInterstitialAdClosed() {
  if (m_services.resumeMusic) m_services.resumeMusic();
  if (m_interstitialStandsIn) {
    RewardCompleted();
  }
  m_services.sdk->LoadInterstitial();
}

// The listener hears of a failure only if the interstitial stood in for a video. The mark is
// cleared first, because a listener may start a new request that sets it again.
void TavoAdManager::OnInterstitialAdShowFailed() {
  if (m_services.resumeMusic) m_services.resumeMusic();
  if (m_interstitialStandsIn) {
    wslog::Warning("[TavoAdManager] The interstitial could not be shown.");
    m_interstitialStandsIn = false;
    ClearDecision();
    RewardFailed();
  }
  m_services.sdk->LoadInterstitial();
}

void TavoAdManager::ShowInterstitialAd() {
  if (!m_services.sdk->IsInterstitialReady()) return;
  m_interstitialStandsIn = false;
  if (m_services.stopMusic) m_services.stopMusic();
  m_services.sdk->ShowInterstitial();
  AppsflyerMgr::TrackEvent("ShowInterstitialAd", "1");
}

// Skips players whose stored player_guide flag is unset, and then shows at the given rate: with
// 0.2 a draw of 0.15 goes on to the ad and 0.2 itself does not.
void TavoAdManager::ShowInterstitialAdProb() {
  if (!UserDefault::getInstance().getBoolForKey(kPlayerGuide, false)) return;
  const double rate = m_services.economy ? m_services.economy->InterstitialRate() : kInterstitialRate;
  if (Random() >= rate) return;
  // This ad would use up the interstitial that a pending rewarded choice counts on, so that choice
  // is dropped and drawn again later.
  if (isShowRewardAdRandInterstitial) ClearDecision();
  ShowInterstitialAd();
}

void TavoAdManager::ShowBannerAd() {
  curBanner = AdsName_Ironsource;
  m_services.sdk->DisplayBanner();
}

void TavoAdManager::HideBannerAd() {
  m_services.sdk->HideBanner();
}

void TavoAdManager::OnRewardedVideoAdClicked() {
  wslog::Info("[TavoAdManager] ads rewarded click");
  if (m_services.economy != nullptr) m_services.economy->MarkAdClick();
}

void TavoAdManager::OnApplicationPause(bool paused) {
  m_services.sdk->OnApplicationPause(paused);
}

// Checks the store before calling it, so the failures found here reach PurchaseFailed at once;
// later ones come through the store's listener to the same event.
void TavoAdManager::PurchaseCoin(const std::string& productName) {
  if (m_services.store == nullptr || !m_services.store->IsInitialized()) {
    wslog::Warning("[TavoAdManager] IAP purchasing failed: In-App Purchasing is not initialized.");
    PurchaseFailed().Invoke(productName);
    return;
  }
  if (!m_services.store->HasProduct(productName)) {
    wslog::Warning("[TavoAdManager] IAP purchasing failed: Not found product with name: ", productName,
                   " or its id is invalid.");
    PurchaseFailed().Invoke(productName);
    return;
  }
  m_services.store->Purchase(productName);
}
