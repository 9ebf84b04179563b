#pragma once
// Attribution and analytics events of the whole system, the install time,
// the watched-ad milestones and the day-2 retention events.

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "ads/IAttributionSdk.h"

class AppsflyerMgr {
 public:
  struct Config {
    std::string devKey;  // a setting; never logged
    std::string appId;
    bool debug = false;
  };
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  static constexpr const char* kInstallTime = "Player_Install_Time";
  static constexpr const char* kWatchCount = "WatchAD_Count";
  static constexpr const char* kDay2 = "Day2";
  static constexpr const char* kDay2Video = "Day2video1";

  // Configures the SDK and stores the install time on the first start.
  static void Initialize(IAttributionSdk* sdk, const Config& config);
  // Drops the SDK (tests, shutdown).
  static void Shutdown();
  static void SetClock(Clock now);

  // The attribution event `name` with parameter name = value, and the
  // analytics event `name`.
  static void TrackEvent(const std::string& name, const std::string& value);
  static void Purchase(const std::string& productId, const std::string& value);
  // After every completed rewarded view.
  static void TrackWatchAd();
  static void TrackRetain(bool isAd);

  // The install channel once the SDK has delivered it.
  [[nodiscard]] static bool HasConversion();
  [[nodiscard]] static const IAttributionSdk::Conversion& GetConversion();
  // Raised once when the install channel arrives.
  static void SetConversionListener(std::function<void(const IAttributionSdk::Conversion&)> listener);

  [[nodiscard]] static const std::map<int, std::string>& watchAdsEvents();
};
