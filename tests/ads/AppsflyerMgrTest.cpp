/*
 * Checks which attribution events follow from watched ads and from starts on later days. The
 * fixture gives the static manager an in-memory store, a clock the tests move by hand and a
 * recording SDK; calling Initialize again stands for another start of the app. Counters and the
 * install time live in the store, so they carry over between such starts within one test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AppsflyerMgr.h"
#include "storage/UserDefault.h"
#include "tests/ads/AdFakes.h"

namespace {

using namespace std::chrono_literals;

class AppsflyerMgrTest : public ::testing::Test {
 protected:
  // The store and the clock must be in place before Initialize, which already writes the install
  // time.
  void SetUp() override {
    UserDefault::UseMemoryStore();
    AppsflyerMgr::SetClock([this] { return now; });
    AppsflyerMgr::Initialize(&sdk, {});
  }
  void TearDown() override {
    AppsflyerMgr::Shutdown();
    // The clock lambda captures this fixture, so it is taken out before the fixture is destroyed.
    AppsflyerMgr::SetClock({});
  }
  long Count(const std::string& name) const { return std::count(sdk.events.begin(), sdk.events.end(), name); }

  FakeAttribution sdk;
  // Noon, so a day later is always a later calendar day in any zone.
  std::chrono::system_clock::time_point now = std::chrono::system_clock::from_time_t(1'800'000'000) + 0s;
};

TEST_F(AppsflyerMgrTest, InstallTimeIsWrittenOnce) {
  const std::string first = UserDefault::getInstance().getStringForKey("Player_Install_Time", "");
  ASSERT_FALSE(first.empty());
  now += 3h;
  AppsflyerMgr::Initialize(&sdk, {});
  EXPECT_EQ(UserDefault::getInstance().getStringForKey("Player_Install_Time", ""), first);
}

TEST_F(AppsflyerMgrTest, WatchedAdMilestones) {
  for (int i = 1; i <= 4; ++i) AppsflyerMgr::TrackWatchAd();
  // Events of the first four ads are dropped so the comparison below sees the fifth alone, which
  // sends "video5" twice.
  sdk.events.clear();
  AppsflyerMgr::TrackWatchAd();  // 5th
  EXPECT_EQ(sdk.events, (std::vector<std::string>{"video5", "video5"}));
  sdk.events.clear();
  AppsflyerMgr::TrackWatchAd();  // 6th
  EXPECT_TRUE(sdk.events.empty());
  for (int i = 7; i <= 10; ++i) AppsflyerMgr::TrackWatchAd();
  EXPECT_EQ(sdk.events, std::vector<std::string>{"video10"});
  EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("WatchAD_Count", 0), 10);
}

TEST_F(AppsflyerMgrTest, RetentionEventsOnceEachOnALaterDay) {
  AppsflyerMgr::TrackWatchAd();
  EXPECT_EQ(Count("Day2"), 0);
  EXPECT_EQ(Count("Day2video1"), 0);

  now += 24h;
  AppsflyerMgr::Initialize(&sdk, {});  // a start on the next day
  EXPECT_EQ(Count("Day2"), 1);
  // The ad watched on the install day does not count towards Day2video1; the next two watched a
  // day later give one event between them, and a further start repeats neither event.
  EXPECT_EQ(Count("Day2video1"), 0);
  AppsflyerMgr::TrackWatchAd();
  AppsflyerMgr::TrackWatchAd();
  AppsflyerMgr::Initialize(&sdk, {});
  EXPECT_EQ(Count("Day2"), 1);
  EXPECT_EQ(Count("Day2video1"), 1);
}

TEST_F(AppsflyerMgrTest, RetentionNeedsAReadableInstallTime) {
  // Replaces the valid time SetUp caused to be written, so the elapsed days cannot be worked out
  // and no Day2 is sent even 48 hours later.
  UserDefault::getInstance().setStringForKey("Player_Install_Time", "garbage");
  now += 48h;
  AppsflyerMgr::TrackRetain(true);
  EXPECT_EQ(Count("Day2"), 0);
}

TEST_F(AppsflyerMgrTest, DeliversTheInstallChannel) {
  std::string seen;
  AppsflyerMgr::SetConversionListener([&](const IAttributionSdk::Conversion& c) { seen = c.mediaSource; });
  EXPECT_FALSE(AppsflyerMgr::HasConversion());
  // Calls the callback that Initialize handed to the fake, as the SDK would; the braces fill the
  // media source first, then the campaign.
  sdk.onConversion({"tiktok", "spring"});
  EXPECT_TRUE(AppsflyerMgr::HasConversion());
  EXPECT_EQ(AppsflyerMgr::GetConversion().campaign, "spring");
  EXPECT_EQ(seen, "tiktok");
}

}  // namespace
