#pragma once
// Limits the server sends with the periodic data refresh: views per ad
// network, rest time after a view, the two interstitial rates and a few
// activity limits. Static state with defaults until the reply arrives.

#include <chrono>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

class FunctionLimitData {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // Views a network may serve; 100000 when the map is absent or has no entry.
  [[nodiscard]] static int GetPerAdWatchTimes(const std::string& network);
  // Rest seconds of a network; 10 when it has no entry.
  [[nodiscard]] static int GetAdpWatchTimeCDLimit(const std::string& network);
  // Records now + the network's rest seconds; nothing without an entry.
  static void BeginAdpWatchCD(const std::string& network);
  [[nodiscard]] static TimePoint GetAdpWatchCDEndTime(const std::string& network);
  [[nodiscard]] static bool CheckAdsWatchCDTime(const std::string& network);

  static void SetAdWatchCountLimit(std::optional<std::map<std::string, int>> limits);
  static void SetAdpWatchTimeCDLimit(std::map<std::string, int> limits);
  [[nodiscard]] static const std::optional<std::map<std::string, int>>& GetAdWatchCountLimit();

  static void SetInterstitialRate(float rate) { interstitialRate = rate; }
  [[nodiscard]] static float GetInterstitialRate() { return interstitialRate; }
  static void SetAdvRewardInterstitialRate(float rate) { advRewardInterstitialRate = rate; }
  [[nodiscard]] static float GetAdvRewardInterstitialRate() { return advRewardInterstitialRate; }
  static void SetRedpackDialMaxTimes(int v) { RedpackDialMaxTimes = v; }
  [[nodiscard]] static int GetRedpackDialMaxTimes() { return RedpackDialMaxTimes; }
  static void SetRedpackSignCooling(int v) { RedpackSignCooling = v; }
  [[nodiscard]] static int GetRedpackSignCooling() { return RedpackSignCooling; }
  static void SetAutoSynthesisCooling(int v) { AutoSynthesisCooling = v; }
  [[nodiscard]] static int GetAutoSynthesisCooling() { return AutoSynthesisCooling; }
  static void SetAutoSynthesisMax(int v) { AutoSynthesisMax = v; }
  [[nodiscard]] static int GetAutoSynthesisMax() { return AutoSynthesisMax; }
  static void SetSpeedUpCooling(int v) { SpeedUpCooling = v; }
  [[nodiscard]] static int GetSpeedUpCooling() { return SpeedUpCooling; }
  static void SetSpeedUpMaxTime(int v) { SpeedUpMaxTime = v; }
  [[nodiscard]] static int GetSpeedUpMaxTime() { return SpeedUpMaxTime; }
  static void SetIllustrationCooling(int v) { IllustrationCooling = v; }
  [[nodiscard]] static int GetIllustrationCooling() { return IllustrationCooling; }
  static void SetMinLevelUpRedTime(int v) { MinLevelUpRedTime = v; }
  [[nodiscard]] static int GetMinLevelUpRedTime() { return MinLevelUpRedTime; }
  static void SetMaxLevelUpRedTime(int v) { MaxLevelUpRedTime = v; }
  [[nodiscard]] static int GetMaxLevelUpRedTime() { return MaxLevelUpRedTime; }
  // A whole number in [min, max); min when the range is empty.
  [[nodiscard]] static int GetLevelUpRedInterval();

  // Applies the reply of the limited-condition request (getlimitedcond.php).
  // Numbers are read through their text form; a field that is not usable
  // keeps its current value.
  static void UpdateLimitedCond(const nlohmann::json& reply);
  // Applies "minAppearInterval"/"maxAppearInterval" of the level-prize reply.
  static void UpdateLevelUpRedInterval(const nlohmann::json& reply);

  // Device UTC clock (tests replace it); empty restores the system clock.
  static void SetClock(std::function<TimePoint()> now);
  // Back to every default.
  static void Reset();

  static inline float interstitialRate = 0.2f;
  static inline float advRewardInterstitialRate = 0.3f;
  static inline int RedpackDialMaxTimes = -1;
  static inline int RedpackSignCooling = -1;
  static inline int AutoSynthesisCooling = 0;
  static inline int AutoSynthesisMax = 0;
  static inline int SpeedUpCooling = 0;
  static inline int SpeedUpMaxTime = 0;
  static inline int IllustrationCooling = 0;
  static inline int MinLevelUpRedTime = 60;
  static inline int MaxLevelUpRedTime = 60;
};
