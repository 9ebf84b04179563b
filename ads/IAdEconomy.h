#pragma once
// What the ad facade needs from the server client, the server's limits and
// countdowns, and the cash views. The app connects it to the server client;
// without it the cash side is off and the built-in rates apply.

#include <functional>
#include <string>

class IAdEconomy {
 public:
  virtual ~IAdEconomy() = default;
  // The red-packet entry: switch on, logged in, not banned, no maintenance.
  [[nodiscard]] virtual bool GetRedPacketEntry() const = 0;
  // False when the server's video allowance forbids more videos now.
  [[nodiscard]] virtual bool IsCanWatchAds() const = 0;
  // Reports a watched video; afterReply runs once its answer (or the lack of
  // one) is in, so that what counts on the server's video count comes after it.
  virtual void SendWatchVideoRequest(const std::string& place, const std::string& network,
                                     std::function<void()> afterReply) = 0;
  // Counts a view against the network's daily allowance and local counter.
  virtual void UpdateAdsTimes(const std::string& network) = 0;
  virtual void SendPlayerEvent(int targetType, int finshCountID, int targetExtra, int finishCount) = 0;
  // The next watched-video report carries the click.
  virtual void MarkAdClick() = 0;
  // The message box of the cash views.
  virtual void ShowMessage(const std::string& title, const std::string& content, int fontSize,
                           const std::string& tip) = 0;
  // A countdown text ([HH:]mm:ss).
  [[nodiscard]] virtual std::string FormatCountdown(int seconds) const = 0;

  // The chance (0..1) that a rewarded-video request is served by an
  // interstitial instead.
  [[nodiscard]] virtual double RewardInterstitialRate() const = 0;
  // The chance (0..1) that an interstitial shows at a chance point.
  [[nodiscard]] virtual double InterstitialRate() const = 0;
  // A video of `network` starts: its watch cool-down begins.
  virtual void BeginWatchCoolDown(const std::string& network) = 0;
  // Seconds left on the shortest running ad cool-down; 0 or less: none.
  [[nodiscard]] virtual int AdCoolDownSeconds() const = 0;
};
