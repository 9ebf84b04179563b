// The daily login coins: once a day for the first seven calendar days, the
// day's coins or twice as many after a video.
#include <gtest/gtest.h>

#include "activities/sign/SignInDialog.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/IAdService.h"
#include "storage/UserDefault.h"
#include "tests/ui/TestEngine.h"

namespace {

// Stands in for the ad service: it plays nothing and keeps the finish callback and the placement
// name, so the test decides when and how a video ends.
class Ads final : public game::IAdService {
 public:
  bool ready = true;
  game::AD_FINISH_STATE listener;
  std::string name;
  bool IsRewardReady() override { return ready; }
  void ShowRewardedAd(game::AD_FINISH_STATE l, const std::string& n, bool, const std::string&) override {
    listener = std::move(l);
    name = n;
  }
  void ShowInterstitialAdProb2() override {}
  void ShowBannerAd() override {}
  void SetIsInGame(bool) override {}
  void PurchaseCoin(const std::string&) override {}
  engine::Event<std::string>& PurchaseCompleted() override { return m_purchase; }

 private:
  engine::Event<std::string> m_purchase;
};

class SignInDialogTest : public ::testing::Test {
 protected:
  // Each setter returns the hook it replaces, which TearDown puts back because the new ones
  // capture this fixture. The clock reads the member `now` at each call, so assigning to it moves
  // the time.
  void SetUp() override {
    UserDefault::UseMemoryStore();
    previousNow = RewardEveryday::SetNow([this] { return now; });
    previousGold = SignInDialog::SetAddGold([this](int coins) { gold += coins; });
    previousAds = SignInDialog::SetAds(&ads);
    SignInDialog::Register();
  }
  void TearDown() override {
    RewardEveryday::SetNow(previousNow);
    SignInDialog::SetAddGold(previousGold);
    SignInDialog::SetAds(previousAds);
  }
  std::string now = "2026-12-23 09:00:00";
  int gold = 0;
  Ads ads;
  std::function<std::string()> previousNow;
  std::function<void(int)> previousGold;
  game::IAdService* previousAds = nullptr;
};

// The cases share one store and must run in this order. The first date becomes day 0 and later
// ones count calendar days from it: 27 December gives 4 although the 25th and 26th had no check.
// The 29th gives 6, the last day, and the 30th would be the eighth, so nothing is due.
TEST_F(SignInDialogTest, TheDialogIsDueOnceADayForSevenCalendarDays) {
  struct Case {
    const char* now;
    std::optional<int> day;
  } cases[] = {{"2026-12-23 09:00:00", 0},          {"2026-12-23 23:59:59", std::nullopt},
               {"2026-12-24 00:00:01", 1},          {"2026-12-24 12:00:00", std::nullopt},
               {"2026-12-27 08:00:00", 4},          {"2026-12-29 22:00:00", 6},
               {"2026-12-30 09:00:00", std::nullopt}, {"2027-01-05 09:00:00", std::nullopt}};
  for (const auto& c : cases) {
    now = c.now;
    EXPECT_EQ(RewardEveryday::getRewardEveryDay(), c.day) << c.now;
  }
  // Only two hours lie between these times, but the date changes, and dates are what is counted.
  EXPECT_EQ(RewardEveryday::DaysBetween("2026-12-31 23:00:00", "2027-01-01 01:00:00"), 1);
  EXPECT_EQ(RewardEveryday::DaysBetween("2028-02-28", "2028-03-01"), 2) << "a leap year";
  EXPECT_EQ(RewardEveryday::DaysBetween("garbage", "2028-03-01"), std::nullopt);
}

TEST_F(SignInDialogTest, TheDaysCoinsOrTwiceAsManyAfterAVideo) {
  auto engine = testing_ui::MakeEngine(0.1f);
  // The check uses up the date, since a second one on the same day finds nothing due. It therefore
  // comes once before each dialog, which then carries the same day number.
  ASSERT_TRUE(RewardEveryday::getRewardEveryDay().has_value());
  SignInDialog& first = *SignInDialog::Create(engine->Root()).GetComponent<SignInDialog>();
  EXPECT_EQ(first.day, 0);
  first.getReward();
  first.getReward();
  EXPECT_EQ(gold, 25) << "paid once";

  now = "2026-12-26 10:00:00";
  ASSERT_EQ(RewardEveryday::getRewardEveryDay(), 3);
  SignInDialog& fourth = *SignInDialog::Create(engine->Root()).GetComponent<SignInDialog>();
  EXPECT_EQ(fourth.day, 3);
  fourth.watchVideo();
  EXPECT_EQ(ads.name, "reward_login");
  // The skipped video leaves the reward unclaimed, so the same dialog can start another one.
  ads.listener(game::AdFinishState::ADState_RewardedAdSkip);
  EXPECT_EQ(gold, 25) << "a skipped video pays nothing";
  fourth.watchVideo();
  ads.listener(game::AdFinishState::ADState_RewardedAdCompleted);
  // Day 3 is worth 50 coins, doubled to 100 by the video, on top of the 25 from day 0.
  EXPECT_EQ(gold, 25 + 2 * 50);
}

}  // namespace
