/*
 * Checks the buff countdowns: how they run, expire, are saved and are shortened by the time the
 * player was away. BuffTimeMgr holds the items and NTimerItem the running timers, which advance
 * only when a test calls Update. The wall clock is the fixture's now, so an absence is simulated
 * by moving it. A new instance loads its items from the saved file, and InitWorking then subtracts
 * the absence and starts the timers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "countdowns/BuffTimeMgr.h"
#include "countdowns/FunctionLimitData.h"
#include "countdowns/NTimerItem.h"
#include "core/Log.h"
#include "storage/UserDefault.h"

namespace {

using namespace std::chrono_literals;
using Time = std::chrono::system_clock::time_point;

class BuffTimeMgrTest : public ::testing::Test {
 protected:
  // Puts the static state these tests use back to a known start. One test also calls it directly
  // between its cases, so it has to work repeatedly on the same fixture.
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("buffs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    UserDefault::UseMemoryStore();
    FunctionLimitData::Reset();
    NTimerItem::DestroyAll();
    // The folder must be set before the next GetInstance, which reads the saved file from it.
    BuffTimeMgr::SetSaveDirectory(dir.string());
    BuffTimeMgr::SetClock([this] { return now; });
    BuffTimeMgr::SetRemainAdCount({});
    BuffTimeMgr::SetFlyPackAgain({});
    BuffTimeMgr::ResetInstance();
  }
  void TearDown() override {
    NTimerItem::DestroyAll();
    BuffTimeMgr::ResetInstance();
    // The clock lambda refers to this fixture, so it is removed before the fixture is destroyed.
    BuffTimeMgr::SetClock({});
    std::filesystem::remove_all(dir);
  }
  // Leaves the app, stays away, and launches it again.
  BuffTimeMgr& Relaunch(std::chrono::seconds away) {
    // Saving comes before the clock moves, so the file and the stored time belong to the moment of
    // leaving.
    EXPECT_TRUE(BuffTimeMgr::GetInstance().SaveMgr());
    NTimerItem::DestroyAll();
    BuffTimeMgr::ResetInstance();
    now += away;
    // Loads the items but does not call InitWorking, which lets a test look at the values before
    // the absence is subtracted.
    return BuffTimeMgr::GetInstance();
  }
  static void Seconds(int n) {
    // Single steps of one second, so a countdown ends at its own second and not somewhere within a
    // larger jump.
    for (int i = 0; i < n; ++i) NTimerItem::Update(1.0);
  }
  int Remain(BuffTimeEnum kind) {
    auto item = BuffTimeMgr::GetInstance().GetBuffItem(kind);
    // -999 stands for no item and cannot be confused with a remaining time the tests expect.
    return item ? item->remainSeconds : -999;
  }

  std::filesystem::path dir;
  Time now = std::chrono::system_clock::from_time_t(1'800'000'000);
};

TEST_F(BuffTimeMgrTest, AddingTwiceExtendsOneCountdown) {
  auto& mgr = BuffTimeMgr::GetInstance();
  mgr.AddBuffTime(BuffTimeEnum::SuppleSign, 30);
  mgr.AddBuffTime(BuffTimeEnum::SuppleSign, 30);
  EXPECT_EQ(Remain(BuffTimeEnum::SuppleSign), 60);
  // The second call lengthened the existing item (30 + 30 = 60) and did not start a second timer.
  EXPECT_EQ(NTimerItem::LiveCount(), 1u);
  Seconds(59);
  EXPECT_FALSE(mgr.IsBuffClear(BuffTimeEnum::SuppleSign));
  Seconds(1);
  EXPECT_TRUE(mgr.IsBuffClear(BuffTimeEnum::SuppleSign));
  EXPECT_EQ(mgr.GetBuffItem(BuffTimeEnum::SuppleSign), nullptr);
  EXPECT_EQ(NTimerItem::LiveCount(), 0u);
}

TEST_F(BuffTimeMgrTest, FlyPackRestIsRemovedBeforeTheOfferComes) {
  int offers = 0;
  // Starts as true, so the final false can come only from the callback having looked and found the
  // item gone.
  bool restSeenByOffer = true;
  BuffTimeMgr::SetFlyPackAgain([&] {
    ++offers;
    restSeenByOffer = !BuffTimeMgr::GetInstance().IsBuffClear(BuffTimeEnum::FlyPackRest);
  });
  BuffTimeMgr::GetInstance().AddBuffTime(BuffTimeEnum::FlyPackRest, 5);
  Seconds(4);
  EXPECT_EQ(offers, 0);
  Seconds(1);
  EXPECT_EQ(offers, 1);
  EXPECT_FALSE(restSeenByOffer);
}

TEST_F(BuffTimeMgrTest, CountdownsSurviveAnAbsenceMinusTheTimeAway) {
  auto& mgr = BuffTimeMgr::GetInstance();
  mgr.AddBuffTime(BuffTimeEnum::GDTAdCooldown, 300);
  mgr.AddBuffTime(BuffTimeEnum::BuadAdCooldown, 50);
  mgr.AddBuffTime(BuffTimeEnum::WheelBuffRemain, 500);
  mgr.AddBuffTime(static_cast<BuffTimeEnum>(150), 40);  // kinds from 100 on lose no time
  // Leaves 290, 40, 490 and 30 seconds in the order added.
  Seconds(10);

  auto& back = Relaunch(120s);
  EXPECT_EQ(Remain(BuffTimeEnum::GDTAdCooldown), 290);  // loading subtracts nothing
  // This kind is not carried over a relaunch, although it had 490 seconds left.
  EXPECT_EQ(back.GetBuffItem(BuffTimeEnum::WheelBuffRemain), nullptr);
  // Loaded items have no running timer until InitWorking.
  EXPECT_EQ(NTimerItem::LiveCount(), 0u);

  // Subtracts the 120 seconds away: 290 becomes 170, the 40 left on BuadAdCooldown are used up and
  // the item is removed, and kind 150 keeps its 30. Timers start for the two that remain.
  back.InitWorking(true);
  EXPECT_EQ(Remain(BuffTimeEnum::GDTAdCooldown), 170);
  EXPECT_EQ(back.GetBuffItem(BuffTimeEnum::BuadAdCooldown), nullptr);
  EXPECT_EQ(Remain(static_cast<BuffTimeEnum>(150)), 30);
  EXPECT_EQ(NTimerItem::LiveCount(), 2u);
  Seconds(1);
  EXPECT_EQ(Remain(BuffTimeEnum::GDTAdCooldown), 169);
}

TEST_F(BuffTimeMgrTest, OfflineSpanRules) {
  struct Case {
    const char* name;
    std::chrono::seconds away;
    int expectedLeft;
  };
  // The start of 200000 seconds is longer than a day, so the cap is visible: three days would be
  // 259200 and end the countdown, but 86400 are taken and 113600 remain.
  const Case cases[] = {
      {"one minute", 60s, 200000 - 60},
      {"three days count as one", 3 * 86400s, 200000 - 86400},
      {"clock set back adds time", -100s, 200000 + 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives the case an empty folder, store and instance. The clock keeps its value from the case
    // before, which does no harm because the rules use differences.
    SetUp();
    BuffTimeMgr::GetInstance().AddBuffTime(BuffTimeEnum::SuppleSign, 200000);
    auto& back = Relaunch(c.away);
    back.InitWorking(false);
    EXPECT_EQ(Remain(BuffTimeEnum::SuppleSign), c.expectedLeft);
  }
}

TEST_F(BuffTimeMgrTest, FirstReturnWithoutStoredTimeSubtractsNothing) {
  auto& mgr = BuffTimeMgr::GetInstance();
  mgr.AddBuffTime(BuffTimeEnum::SuppleSign, 100);
  ASSERT_FALSE(UserDefault::getInstance().HasKey("LAST_LOGIN_TIME"));
  // Without a stored time there is nothing to measure from, so this call just stores the current
  // one. The next call, 30 seconds later, measures from it and leaves 70.
  mgr.InitWorking(false);
  EXPECT_EQ(Remain(BuffTimeEnum::SuppleSign), 100);
  EXPECT_TRUE(UserDefault::getInstance().HasKey("LAST_LOGIN_TIME"));
  now += 30s;
  mgr.InitWorking(false);
  EXPECT_EQ(Remain(BuffTimeEnum::SuppleSign), 70);
}

TEST_F(BuffTimeMgrTest, DamagedFileIsLoggedAndIgnored) {
  // The texts break at different points: no JSON at all, an array at the top, a wrong type inside
  // an item, an object in place of the list, and bytes that are not UTF-8.
  const char* contents[] = {
      "", "not json", "[1,2]", R"({"itemList":[{"buffEnum":"x"}]})", R"({"itemList":{"a":1}})", "\xff\xfe"};
  for (const char* content : contents) {
    SCOPED_TRACE(content);
    // The old instance must go, or GetInstance would return it without reading the new file.
    BuffTimeMgr::ResetInstance();
    std::ofstream(BuffTimeMgr::savePath(), std::ios::binary | std::ios::trunc) << content;
    wslog::Capture log;
    auto& mgr = BuffTimeMgr::GetInstance();
    EXPECT_TRUE(mgr.itemList().empty());
    // After a failed load the default key is still in place, so later saves and returns keep
    // working.
    EXPECT_EQ(mgr.timeSaveKey(), "LAST_LOGIN_TIME");
    EXPECT_TRUE(log.Contains("[BuffTimeMgr]"));
  }
}

TEST_F(BuffTimeMgrTest, SavingReplacesTheWholeFile) {
  auto& mgr = BuffTimeMgr::GetInstance();
  mgr.AddBuffTime(BuffTimeEnum::SuppleSign, 100);
  mgr.AddBuffTime(BuffTimeEnum::GDTAdCooldown, 100);
  mgr.AddBuffTime(BuffTimeEnum::BuadAdCooldown, 100);
  ASSERT_TRUE(mgr.SaveMgr());
  mgr.RemoveBuffItem(BuffTimeEnum::GDTAdCooldown);
  mgr.RemoveBuffItem(BuffTimeEnum::BuadAdCooldown);
  auto& back = Relaunch(0s);  // a shorter file must not keep old bytes
  // The first file held three items and the second one. Old bytes left behind the shorter text
  // would make it unreadable.
  EXPECT_EQ(back.itemList().size(), 1u);
  EXPECT_EQ(Remain(BuffTimeEnum::SuppleSign), 100);
}

TEST_F(BuffTimeMgrTest, AdCoolDownSkipsNetworksWithoutViewsLeft) {
  FunctionLimitData::SetAdWatchCountLimit(std::map<std::string, int>{{"BUAds", 3}, {"GDT", 5}});
  struct Case {
    const char* name;
    int gdt;  // 0: no item
    int bu;
    int buCount;
    int expected;
  };
  // The shortest cooldown wins, so 40 and 15 give 15. With 3 of 3 BUAds views used that network is
  // skipped and 40 is the answer; -1 means no network counts.
  const Case cases[] = {
      {"both, BUAds shorter", 40, 15, 0, 15},
      {"BUAds at its limit", 40, 15, 3, 40},
      {"none live", 0, 0, 0, -1},
      {"only GDT", 7, 0, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuffTimeMgr::ResetInstance();
    UserDefault::UseMemoryStore();
    // The count is stored under the network's name followed by "count", and is compared with the
    // limit of 3 set above.
    UserDefault::getInstance().setIntegerForKey("BUAdscount", c.buCount);
    auto& mgr = BuffTimeMgr::GetInstance();
    if (c.gdt) mgr.AddBuffTime(BuffTimeEnum::GDTAdCooldown, c.gdt);
    if (c.bu) mgr.AddBuffTime(BuffTimeEnum::BuadAdCooldown, c.bu);
    mgr.AddBuffTime(BuffTimeEnum::SuppleSign, 1);  // not an ad network: never counts
    EXPECT_EQ(mgr.GetAdCoolDown(
                  {BuffTimeEnum::BuadAdCooldown, BuffTimeEnum::GDTAdCooldown, BuffTimeEnum::SuppleSign}),
              c.expected);
  }
}

TEST_F(BuffTimeMgrTest, NetworkWithoutCountNeverReportsItsCoolDown) {
  // The entry names GDT but gives no count. Its cooldown is live with 40 seconds left and is still
  // passed over, so the result is -1.
  nlohmann::json reply = nlohmann::json::parse(R"({"adpWatchCountLimit":[{"adpId":"GDT"}]})");
  FunctionLimitData::UpdateLimitedCond(reply);
  auto& mgr = BuffTimeMgr::GetInstance();
  mgr.AddBuffTime(BuffTimeEnum::GDTAdCooldown, 40);
  EXPECT_EQ(mgr.GetAdCoolDown({BuffTimeEnum::GDTAdCooldown}), -1);
}

}  // namespace
