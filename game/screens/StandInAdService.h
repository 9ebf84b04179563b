#pragma once
// The ad network until a real one is connected: rewarded videos end at
// once with a configured outcome ("none": no video is ever ready,
// "complete": every video is watched to the end, "skip": every video is
// skipped); interstitials and the banner show nothing; coin purchases are
// confirmed. Results arrive at the start of the next frame, as they would
// from an SDK.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/IAdService.h"

namespace engine {
class Engine;
}

namespace game {

class StandInAdService final : public IAdService {
 public:
  enum class Outcome { None, Complete, Skip };

  // engine: where results are posted; null delivers them at once.
  explicit StandInAdService(engine::Engine* engine, Outcome outcome = Outcome::None);

  // "none", "complete", "skip"; nothing for another text.
  [[nodiscard]] static std::optional<Outcome> ParseOutcome(std::string_view text);
  [[nodiscard]] static const char* OutcomeName(Outcome outcome);
  void SetOutcome(Outcome outcome) { m_outcome = outcome; }
  [[nodiscard]] Outcome GetOutcome() const { return m_outcome; }

  // What was asked of the network so far (automation, tests).
  struct Counts {
    int rewardedShown = 0;
    int interstitialRequests = 0;
    int bannerRequests = 0;
    bool inGame = false;
    std::string lastRewardedName;
  };
  [[nodiscard]] const Counts& GetCounts() const { return m_counts; }

  bool IsRewardReady() override { return m_outcome != Outcome::None; }
  void ShowRewardedAd(AD_FINISH_STATE listener, const std::string& name, bool record,
                      const std::string& place) override;
  void ShowInterstitialAdProb2() override { ++m_counts.interstitialRequests; }
  void ShowBannerAd() override { ++m_counts.bannerRequests; }
  void SetIsInGame(bool status) override { m_counts.inGame = status; }
  void PurchaseCoin(const std::string& productName) override;
  engine::Event<std::string>& PurchaseCompleted() override { return m_purchaseCompleted; }

 private:
  void Deliver(std::function<void()> fn);
  engine::Engine* m_engine;
  Outcome m_outcome;
  Counts m_counts;
  engine::Event<std::string> m_purchaseCompleted;
};

}  // namespace game
