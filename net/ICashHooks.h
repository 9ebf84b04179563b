#pragma once
// What the server client hands to the cash activities (limits, countdowns,
// follow-up requests of other activities). Each activity fills in its part;
// the default does nothing.

#include <map>
#include <optional>
#include <string>

namespace wsnet {

class ICashHooks {
 public:
  virtual ~ICashHooks() = default;
  // Per ad network: daily video count limit and cool-down (−1: none given).
  virtual void SetAdWatchCountLimit(const std::map<std::string, int>& limits) { (void)limits; }
  virtual void SetAdpWatchTimeCDLimit(const std::map<std::string, int>& limits) { (void)limits; }
  // Element `index` of "systemLimit" (0 sign, 1 auto-synthesis, 2 speed-up, 3 illustration).
  virtual void SetSystemLimit(int index, int watchInterval, std::optional<int> cumulTime) {
    (void)index, (void)watchInterval, (void)cumulTime;
  }
  virtual void SetInterstitialRates(std::optional<double> triggerRate,
                                    std::optional<double> interstitialRate) {
    (void)triggerRate, (void)interstitialRate;
  }
  // Daily limit of rewarded videos through one network.
  [[nodiscard]] virtual int GetPerAdWatchTimes(const std::string& adKey) const {
    (void)adKey;
    return 0;
  }
  // Countdown timers by kind (BuffTimeEnum numbers).
  virtual void AddBuffTime(int kind, int seconds) { (void)kind, (void)seconds; }
  [[nodiscard]] virtual std::optional<int> GetBuffRemain(int kind) const {
    (void)kind;
    return std::nullopt;
  }
  // Follow-up requests owned by the activities.
  virtual void SendGetInvitePrizeRequest() {}
  virtual void SendClaimInvitePrizeRequest() {}
  virtual void SendGetLevePrizeRequest(int type) { (void)type; }
};

// Countdown kinds the server client touches.
namespace buffs {
inline constexpr int kAdCooldDownSeconds = 2;
inline constexpr int kBuadAdCooldown = 23;
inline constexpr int kGDTAdCooldown = 24;
}  // namespace buffs

}  // namespace wsnet
