#pragma once
// A simulated ad network: rewarded videos and interstitials that "load" by
// the availability setting and show as a full-screen placeholder with a
// countdown, a skip button and a close button (drawn by AdPlaceholderView).
// With an automatic outcome (headless runs) the ad ends by itself.

#include <string>

#include "ads/IAdSdk.h"
#include "ads/StandinSettings.h"

class StandinAdSdk final : public IAdSdk {
 public:
  enum class Showing { None, Rewarded, Interstitial };

  explicit StandinAdSdk(StandinSettings settings);

  void Init(const std::string& appKey, Listener listener) override;
  [[nodiscard]] bool IsRewardedVideoAvailable(const std::string& placement) const override;
  [[nodiscard]] bool IsInterstitialReady() const override;
  void ShowRewardedVideo(const std::string& placement) override;
  void ShowInterstitial() override;
  void LoadInterstitial() override;
  void LoadBanner() override;
  void DisplayBanner() override { m_bannerVisible = m_bannerLoaded; }
  void HideBanner() override { m_bannerVisible = false; }
  void OnApplicationPause(bool paused) override { m_paused = paused; }

  // Game time of one frame; drives loading and the countdown.
  void Update(double seconds);

  // The placeholder ad on screen.
  [[nodiscard]] Showing CurrentAd() const { return m_showing; }
  [[nodiscard]] double SecondsLeft() const { return m_left; }
  [[nodiscard]] bool CanClose() const { return m_showing != Showing::None && m_left <= 0; }
  [[nodiscard]] bool BannerVisible() const { return m_bannerVisible; }
  // The player's buttons: skip ends early (no reward), close after the countdown.
  void Skip();
  void Close();

  [[nodiscard]] const StandinSettings& Settings() const { return m_settings; }
  void SetOutcome(StandinSettings::Outcome outcome) { m_settings.outcome = outcome; }
  void SetAvailability(StandinSettings::Availability rewarded, StandinSettings::Availability interstitial);
  [[nodiscard]] int ShownCount() const { return m_shown; }

 private:
  struct Slot {
    bool loaded = false;
    double loadLeft = -1;  // < 0: not loading
  };
  void StartLoad(Slot& slot, StandinSettings::Availability mode);
  void TickLoad(Slot& slot, double seconds);
  [[nodiscard]] static bool Ready(const Slot& slot, StandinSettings::Availability mode);
  void Finish(bool completed);

  StandinSettings m_settings;
  Listener m_listener;
  bool m_initialized = false;
  Slot m_rewarded;
  Slot m_interstitial;
  Showing m_showing = Showing::None;
  std::string m_placement;
  double m_left = 0;
  bool m_failPending = false;
  bool m_paused = false;
  bool m_bannerLoaded = false;
  bool m_bannerVisible = false;
  int m_shown = 0;
};
