/*
 * Tests the static DataManager against an in-memory settings store and a clock the test moves by
 * hand. DataManager has no instance here, so cases talk to it through two shared places: the keys
 * in UserDefault and the server time set by InitSignTimes. Each test gets a new FakeClient from
 * the fixture, and the first and fourth tests rely on no server time being set yet.
 */
#include <gtest/gtest.h>

#include "net/DataManager.h"
#include "tests/net/support/FakeClient.h"

namespace wsnet {
namespace {

class DataManagerTest : public ::testing::Test {
 protected:
  test::FakeClient f;  // in-memory store, fixed clock
  UserDefault& store = UserDefault::getInstance();
};

TEST_F(DataManagerTest, ServerTimeRunsOnTheDeviceClockFromTheLastServerValue) {
  EXPECT_FALSE(DataManager::GetServerTime());
  EXPECT_FALSE(DataManager::GetNextDayRemainSeconds());
  DataManager::InitSignTimes("2026-12-23 23:55:00");
  // Ten minutes after 23:55:00 is 00:05:00 on the next day. 300 seconds of that day are gone, so
  // 86400 - 300 = 86100 remain.
  f.nowMs += 10 * 60 * 1000;
  EXPECT_EQ(DataManager::GetServerTime()->Format(), "2026-12-24 00:05:00");
  EXPECT_EQ(DataManager::GetNextDayRemainSeconds(), 86400 - 300);
}

TEST_F(DataManagerTest, SevenDayStreak) {
  struct Case {
    std::string lastSign;  // relative to the server day 2026-12-23
    int stored;
    bool signedToday;
    int day;
  };
  // A sign on the day before keeps the stored count, and a gap or a finished week of 7 gives 0.
  // Once today is signed the result is one less than stored, so 4 gives 3. The last row is also a
  // 22nd, but a year earlier, so comparing only the day of the month would fail it.
  const std::vector<Case> cases = {
      {"2026-12-22 20:00:00", 3, false, 3},
      {"2026-12-21 20:00:00", 3, false, 0},
      {"2026-12-22 08:00:00", 7, false, 0},
      {"2026-12-23 08:00:00", 4, true, 3},
      {"", 0, false, 0},
      {"2025-12-22 08:00:00", 5, false, 0},
  };
  DataManager::InitSignTimes("2026-12-23 12:00:00");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastSign);
    store.setStringForKey("LastSignTime", c.lastSign);
    store.setIntegerForKey(DataManager::SEVEN_DAY_SIGN, c.stored);
    EXPECT_EQ(DataManager::IsTodaySigned(), c.signedToday);
    EXPECT_EQ(DataManager::GetCurSignDay(), c.day);
  }
}

TEST_F(DataManagerTest, UpdateSignDayStartsAFinishedWeekAgain) {
  DataManager::InitSignTimes("2026-12-23 12:00:00");
  store.setStringForKey("LastSignTime", "2026-12-22 08:00:00");
  store.setIntegerForKey(DataManager::SEVEN_DAY_SIGN, 7);
  // The finished week restarts at 1 and the server time becomes the last sign time. GetCurSignDay
  // then gives 1 - 1 = 0.
  DataManager::UpdateSignDay();
  EXPECT_EQ(store.getIntegerForKey(DataManager::SEVEN_DAY_SIGN), 1);
  EXPECT_EQ(store.getStringForKey("LastSignTime"), "2026-12-23 12:00:00");
  EXPECT_TRUE(DataManager::IsTodaySigned());
  EXPECT_EQ(DataManager::GetCurSignDay(), 0);
  DataManager::ResetDay();
  EXPECT_FALSE(DataManager::IsTodaySigned());
}

TEST_F(DataManagerTest, BeforeAnyServerTimeAStoredSignCountsAsToday) {
  // With no server day to compare against, a non-empty stored time counts as signed today, however
  // old it is.
  store.setStringForKey("LastSignTime", "2020-01-01 00:00:00");
  EXPECT_TRUE(DataManager::IsTodaySigned());
  store.setStringForKey("LastSignTime", "");
  EXPECT_FALSE(DataManager::IsTodaySigned());
}

TEST_F(DataManagerTest, VideoCountersPerNetwork) {
  f.cash.perAdLimit = {{"GDT", 2}, {"BUAds", 1}};
  EXPECT_TRUE(DataManager::IsRemainAdCount(buffs::kGDTAdCooldown));
  DataManager::UpdateAdTimes("GDT");
  DataManager::UpdateAdTimes("GDT");
  EXPECT_EQ(store.getIntegerForKey("GDTcount"), 2);
  EXPECT_FALSE(DataManager::IsRemainAdCount(std::string("GDT")));
  EXPECT_TRUE(DataManager::IsRemainAdCount(buffs::kBuadAdCooldown));
  EXPECT_FALSE(DataManager::IsRemainAdCount(std::string("IronSource")));  // no limit given
  EXPECT_FALSE(DataManager::IsRemainAdCount(7));
  // Clears the counters, so GDT falls from its limit of 2 and has videos left again.
  DataManager::ResetTimes();
  EXPECT_TRUE(DataManager::IsRemainAdCount(std::string("GDT")));
}

}  // namespace
}  // namespace wsnet
