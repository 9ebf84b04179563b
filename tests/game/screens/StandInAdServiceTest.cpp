/*
 * Checks the ad service without a scene: the outcome given at construction decides whether a
 * rewarded video is ready and which result its callback gets, and a purchase is reported through a
 * signal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/screens/StandInAdService.h"

namespace game {
namespace {

TEST(StandInAdServiceTest, OutcomeDecidesReadinessAndResult) {
  struct Case {
    const char* setting;
    bool ready;
    std::vector<AdFinishState> results;
  };
  const Case cases[] = {
      {"none", false, {AdFinishState::ADState_RewardedAdFailed}},
      {"complete", true, {AdFinishState::ADState_RewardedAdCompleted}},
      {"skip", true, {AdFinishState::ADState_RewardedAdSkip}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    auto outcome = StandInAdService::ParseOutcome(c.setting);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_STREQ(StandInAdService::OutcomeName(*outcome), c.setting);
    StandInAdService ads(nullptr, *outcome);
    EXPECT_EQ(ads.IsRewardReady(), c.ready);
    std::vector<AdFinishState> results;
    // The results are compared straight after this call, so the callback has to run before
    // ShowRewardedAd returns.
    ads.ShowRewardedAd([&](AdFinishState s) { results.push_back(s); }, "reward_x", true, "normal");
    EXPECT_EQ(results, c.results);
    // An unready video still calls back once, with the failed state, but does not count as shown.
    EXPECT_EQ(ads.GetCounts().rewardedShown, c.ready ? 1 : 0);
  }
  EXPECT_FALSE(StandInAdService::ParseOutcome("Complete").has_value());
  EXPECT_FALSE(StandInAdService::ParseOutcome("").has_value());
}

TEST(StandInAdServiceTest, PurchasesAreConfirmedWithTheProductName) {
  StandInAdService ads(nullptr);
  std::vector<std::string> bought;
  auto connection = ads.PurchaseCompleted().Connect([&](std::string product) { bought.push_back(product); });
  ads.PurchaseCoin("AddCoin_4.99");
  // As above, the signal has to fire inside PurchaseCoin for the name to be here already.
  EXPECT_EQ(bought, std::vector<std::string>{"AddCoin_4.99"});
  connection.Disconnect();
}

}  // namespace
}  // namespace game
