/*
 * Checks the limits held in FunctionLimitData's static state, and how BonusBuffData reads optional
 * JSON keys. The fixture resets that shared state around each of its cases and installs a clock
 * that reads a member, so a case moves time by changing `now`. The cases feed JSON replies or call
 * setters, then read the getters back: defaults, accepted and ignored values, the rest after an ad
 * view, and the range of the level-up interval.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "countdowns/BonusBuffData.h"
#include "countdowns/FunctionLimitData.h"

namespace {

using namespace std::chrono_literals;

class FunctionLimitDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FunctionLimitData::Reset();
    // The lambda captures this fixture while the clock is static and would outlive it, so TearDown
    // has to replace it with an empty one.
    FunctionLimitData::SetClock([this] { return now; });
  }
  void TearDown() override {
    FunctionLimitData::SetClock({});
    FunctionLimitData::Reset();
  }
  std::chrono::system_clock::time_point now = std::chrono::system_clock::from_time_t(1'800'000'000);
};

TEST_F(FunctionLimitDataTest, DefaultsBeforeAnyReply) {
  EXPECT_EQ(FunctionLimitData::GetPerAdWatchTimes("GDT"), 100000);
  EXPECT_EQ(FunctionLimitData::GetAdpWatchTimeCDLimit("GDT"), 10);
  EXPECT_FLOAT_EQ(FunctionLimitData::GetInterstitialRate(), 0.2f);
  EXPECT_FLOAT_EQ(FunctionLimitData::GetAdvRewardInterstitialRate(), 0.3f);
  EXPECT_EQ(FunctionLimitData::GetRedpackDialMaxTimes(), -1);
  EXPECT_EQ(FunctionLimitData::GetLevelUpRedInterval(), 60);
  FunctionLimitData::BeginAdpWatchCD("GDT");  // no interval entry: no rest
  EXPECT_FALSE(FunctionLimitData::CheckAdsWatchCDTime("GDT"));
}

TEST_F(FunctionLimitDataTest, AppliesTheLimitsReply) {
  const auto reply = nlohmann::json::parse(R"({
    "adpWatchCountLimit": [{"adpId":"GDT","count":"12"}, {"adpId":"BUAds","count":null},
                           {"adpId":"","count":3}, {"adpId":"IronSource","count":7}],
    "adpWatchIntervalLimit": [{"adpId":"GDT","interval":30}, {"adpId":"BUAds"}],
    "advTriggerRate": "0.5", "advInterstitialRate": 1,
    "systemLimit": [{"watchInterval":"45"}, {"watchInterval":5,"cumulTime":9}]
  })");
  FunctionLimitData::UpdateLimitedCond(reply);
  struct Case {
    const char* network;
    int views;
    int rest;
  };
  // GDT's quoted "12" is read as 12. BUAds has a null count and no interval, so both read -1,
  // while IronSource is absent from the interval list and keeps the default rest of 10. The entry
  // with an empty adpId is dropped: "" gets the same defaults as the unlisted Other.
  const Case cases[] = {
      {"GDT", 12, 30}, {"BUAds", -1, -1}, {"IronSource", 7, 10}, {"", 100000, 10}, {"Other", 100000, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.network);
    EXPECT_EQ(FunctionLimitData::GetPerAdWatchTimes(c.network), c.views);
    EXPECT_EQ(FunctionLimitData::GetAdpWatchTimeCDLimit(c.network), c.rest);
  }
  EXPECT_FLOAT_EQ(FunctionLimitData::GetInterstitialRate(), 0.5f);
  EXPECT_FLOAT_EQ(FunctionLimitData::GetAdvRewardInterstitialRate(), 1.0f);
  // The systemLimit list is read by position: its first entry gives 45 here, its second the 5 and
  // the 9 below.
  EXPECT_EQ(FunctionLimitData::GetRedpackSignCooling(), 45);
  EXPECT_EQ(FunctionLimitData::GetAutoSynthesisCooling(), 5);
  EXPECT_EQ(FunctionLimitData::GetAutoSynthesisMax(), 9);
  EXPECT_EQ(FunctionLimitData::GetSpeedUpCooling(), 0);  // short list: later fields keep defaults
}

TEST_F(FunctionLimitDataTest, OddRepliesChangeNothing) {
  // Valid JSON of the wrong shape. The state is not reset between the texts, so a value let in by
  // one would also fail the later ones.
  for (const char* text : {R"([])", R"("x")", R"({"advTriggerRate":"abc","systemLimit":{}})",
                           R"({"adpWatchCountLimit":"GDT"})"}) {
    SCOPED_TRACE(text);
    FunctionLimitData::UpdateLimitedCond(nlohmann::json::parse(text));
    EXPECT_FLOAT_EQ(FunctionLimitData::GetInterstitialRate(), 0.2f);
    EXPECT_EQ(FunctionLimitData::GetPerAdWatchTimes("GDT"), 100000);
    EXPECT_EQ(FunctionLimitData::GetRedpackSignCooling(), -1);
  }
}

TEST_F(FunctionLimitDataTest, WatchCoolDownExpires) {
  FunctionLimitData::SetAdpWatchTimeCDLimit({{"IronSource", 30}});
  FunctionLimitData::BeginAdpWatchCD("IronSource");
  EXPECT_EQ(FunctionLimitData::GetAdpWatchCDEndTime("IronSource"), now + 30s);
  now += 29s;
  EXPECT_TRUE(FunctionLimitData::CheckAdsWatchCDTime("IronSource"));
  // At 29 s of 30 the network still rests; at exactly 30 s the rest is over, so the end time is
  // exclusive.
  now += 1s;
  EXPECT_FALSE(FunctionLimitData::CheckAdsWatchCDTime("IronSource"));
  EXPECT_EQ(FunctionLimitData::GetAdpWatchCDEndTime("IronSource"), now);  // expired entry removed
}

TEST_F(FunctionLimitDataTest, LevelUpIntervalStaysInItsRange) {
  FunctionLimitData::UpdateLevelUpRedInterval(
      nlohmann::json::parse(R"({"minAppearInterval":"10","maxAppearInterval":13})"));
  // Repeated because the value may differ from call to call. The maximum is exclusive: only 10, 11
  // and 12 are allowed.
  for (int i = 0; i < 200; ++i) {
    int v = FunctionLimitData::GetLevelUpRedInterval();
    ASSERT_GE(v, 10);
    ASSERT_LT(v, 13);
  }
}

TEST(BonusBuffDataTest, ReadsOptionalKeysThroughTheirText) {
  BonusBuffData data;
  data.Update(nlohmann::json::parse(
      R"({"isInBuff":"true","remaining":"125","incrAmount":0.25,"endTime":1700000000123})"));
  EXPECT_TRUE(data.isInBuff);
  EXPECT_EQ(data.remaining, 125);
  EXPECT_FLOAT_EQ(data.incrAmount, 0.25f);
  EXPECT_EQ(data.endTime, 1700000000123);
  // Text that is no number leaves the earlier 125 in place.
  data.Update(nlohmann::json::parse(R"({"remaining":"soon"})"));
  EXPECT_EQ(data.remaining, 125);
}

}  // namespace
