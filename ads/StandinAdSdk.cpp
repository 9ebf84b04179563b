/*
 * Simulates an ad network on game time: each ad kind has a slot that fills by its availability
 * mode, and one ad at most is on screen. A show call starts the countdown, and Update advances the
 * loads and the countdown and ends the ad by the configured outcome. Skip and Close both go
 * through Finish, which clears the screen state before it tells the listener. Without regular
 * Update calls, delayed loads and automatic outcomes make no progress.
 */
#include "ads/StandinAdSdk.h"

#include "core/Log.h"

using Availability = StandinSettings::Availability;
using Outcome = StandinSettings::Outcome;

StandinAdSdk::StandinAdSdk(StandinSettings settings) : m_settings(std::move(settings)) {}

void StandinAdSdk::Init(const std::string& appKey, Listener listener) {
  m_listener = std::move(listener);
  m_initialized = true;
  wslog::Info("[StandinAdSdk] Initialised", appKey.empty() ? " without an application key" : "", ".");
  // Only the rewarded slot starts loading here; under Delay an interstitial waits for
  // LoadInterstitial or SetAvailability.
  StartLoad(m_rewarded, m_settings.rewarded);
}

// Restarts both loads, so under Delay an ad that was already loaded is dropped and the full delay
// runs again.
void StandinAdSdk::SetAvailability(Availability rewarded, Availability interstitial) {
  m_settings.rewarded = rewarded;
  m_settings.interstitial = interstitial;
  StartLoad(m_rewarded, rewarded);
  StartLoad(m_interstitial, interstitial);
}

void StandinAdSdk::StartLoad(Slot& slot, Availability mode) {
  slot.loaded = false;
  // A loadLeft of -1 marks that no load is running, so a zero delay must fill the slot at once
  // below. Under Always and Never the slot stays empty, because Ready answers from the mode alone.
  slot.loadLeft = mode == Availability::Delay ? m_settings.loadDelay : -1;
  if (mode == Availability::Delay && slot.loadLeft <= 0) {
    slot.loaded = true;
    slot.loadLeft = -1;
  }
}

void StandinAdSdk::TickLoad(Slot& slot, double seconds) {
  if (slot.loadLeft < 0) return;
  slot.loadLeft -= seconds;
  if (slot.loadLeft <= 0) {
    slot.loadLeft = -1;
    slot.loaded = true;
  }
}

bool StandinAdSdk::Ready(const Slot& slot, Availability mode) {
  switch (mode) {
    case Availability::Always:
      return true;
    case Availability::Never:
      return false;
    case Availability::Delay:
      return slot.loaded;
  }
  return false;
}

bool StandinAdSdk::IsRewardedVideoAvailable(const std::string&) const {
  return m_initialized && m_showing == Showing::None && Ready(m_rewarded, m_settings.rewarded);
}

bool StandinAdSdk::IsInterstitialReady() const {
  return m_initialized && m_showing == Showing::None && Ready(m_interstitial, m_settings.interstitial);
}

void StandinAdSdk::ShowRewardedVideo(const std::string& placement) {
  if (!IsRewardedVideoAvailable(placement)) {
    wslog::Warning("[StandinAdSdk] No rewarded video to show.");
    if (m_listener.rewardedFailed) m_listener.rewardedFailed(placement);
    return;
  }
  m_showing = Showing::Rewarded;
  m_placement = placement;
  m_left = m_settings.duration;
  // A failure is fixed at show time and reported by the next Update that counts, not from inside
  // this call. Skip and Complete are read from the settings on each Update instead.
  m_failPending = m_settings.outcome == Outcome::Fail;
  ++m_shown;
  StartLoad(m_rewarded, m_settings.rewarded);
}

void StandinAdSdk::ShowInterstitial() {
  if (!IsInterstitialReady()) {
    wslog::Warning("[StandinAdSdk] No interstitial to show.");
    if (m_listener.interstitialFailed) m_listener.interstitialFailed();
    return;
  }
  m_showing = Showing::Interstitial;
  m_left = m_settings.duration;
  m_failPending = m_settings.outcome == Outcome::Fail;
  ++m_shown;
  // Under Delay the slot stays empty until LoadInterstitial is called again, unlike the rewarded
  // slot, which reloads by itself.
  m_interstitial.loaded = false;
}

void StandinAdSdk::LoadInterstitial() {
  // A repeated call neither restarts a running countdown nor discards a loaded ad.
  if (!m_interstitial.loaded && m_interstitial.loadLeft < 0)
    StartLoad(m_interstitial, m_settings.interstitial);
}

void StandinAdSdk::LoadBanner() {
  m_bannerLoaded = true;
  if (m_listener.bannerLoaded) m_listener.bannerLoaded();
}

void StandinAdSdk::Update(double seconds) {
  if (m_paused || seconds <= 0) return;
  // Loads tick before the check for a shown ad, so the next rewarded video can load while the
  // current one plays.
  TickLoad(m_rewarded, seconds);
  TickLoad(m_interstitial, seconds);
  if (m_showing == Showing::None) return;
  if (m_failPending) {
    // The ad failed after the show call: nothing was watched.
    const Showing was = m_showing;
    m_showing = Showing::None;
    m_failPending = false;
    if (was == Showing::Rewarded && m_listener.rewardedFailed) m_listener.rewardedFailed(m_placement);
    if (was == Showing::Interstitial && m_listener.interstitialFailed) m_listener.interstitialFailed();
    return;
  }
  if (m_settings.outcome == Outcome::Skip) {
    Skip();
    return;
  }
  // With a duration of 2 and frames of 0.5, Complete closes on the fourth Update. Interactive
  // stays at zero until Close or Skip is called.
  m_left = std::max(0.0, m_left - seconds);
  if (m_left <= 0 && m_settings.outcome == Outcome::Complete) Close();
}

void StandinAdSdk::Skip() {
  if (m_showing == Showing::None) return;
  Finish(false);
}

void StandinAdSdk::Close() {
  if (!CanClose()) return;
  Finish(true);
}

void StandinAdSdk::Finish(bool completed) {
  const Showing was = m_showing;
  // Cleared before the callbacks, so a listener can start the next ad from inside them.
  m_showing = Showing::None;
  m_left = 0;
  if (was == Showing::Rewarded) {
    if (completed && m_listener.rewardedCompleted) m_listener.rewardedCompleted(m_placement);
    if (!completed && m_listener.rewardedSkipped) m_listener.rewardedSkipped(m_placement);
  } else if (was == Showing::Interstitial) {
    if (m_listener.interstitialClosed) m_listener.interstitialClosed();
  }
}
