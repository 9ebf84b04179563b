#pragma once
// What the word-search game asks of the ad facade. The ad folder implements
// it; until it is connected, NullAdService stands in.

#include <string>

#include "core/Event.h"
#include "game/AdFinishState.h"

namespace game {

class IAdService {
 public:
  virtual ~IAdService() = default;

  // True when a rewarded request could be served now (decides how).
  [[nodiscard]] virtual bool IsRewardReady() = 0;
  // Shows a rewarded ad for the place `name`; `record`: counts towards the
  // watched-video task; `place`: "normal" for the game. The listener is
  // called once: when the ad ends, or with ADState_RewardedAdFailed when no
  // video could be shown (at once or when the show fails).
  virtual void ShowRewardedAd(AD_FINISH_STATE listener, const std::string& name, bool record,
                              const std::string& place) = 0;
  // Maybe shows an interstitial, at the facade's rate.
  virtual void ShowInterstitialAdProb2() = 0;
  virtual void ShowBannerAd() = 0;
  // Whether the player is inside a puzzle.
  virtual void SetIsInGame(bool status) = 0;
  // Starts a store purchase; purchaseCompleted reports success.
  virtual void PurchaseCoin(const std::string& productName) = 0;
  // Raised with the product name when a coin purchase completes.
  [[nodiscard]] virtual engine::Event<std::string>& PurchaseCompleted() = 0;
  // Raised with the product name when a coin purchase did not go through
  // (no store, unknown product, refused or cancelled).
  [[nodiscard]] virtual engine::Event<std::string>& PurchaseFailed() { return m_purchaseFailed; }

 private:
  engine::Event<std::string> m_purchaseFailed;
};

// No ads at all: never a video ready, nothing shown, nothing bought.
class NullAdService final : public IAdService {
 public:
  bool IsRewardReady() override { return false; }
  void ShowRewardedAd(AD_FINISH_STATE, const std::string&, bool, const std::string&) override {}
  void ShowInterstitialAdProb2() override {}
  void ShowBannerAd() override {}
  void SetIsInGame(bool) override {}
  void PurchaseCoin(const std::string&) override {}
  engine::Event<std::string>& PurchaseCompleted() override { return m_purchaseCompleted; }

 private:
  engine::Event<std::string> m_purchaseCompleted;
};

}  // namespace game
