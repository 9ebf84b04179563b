/*
 * Drives NTimerItem's tickers by hand through the static Update, which takes elapsed seconds, so
 * no case waits for real time. The tickers share one static registry, which the fixture empties
 * before and after each case. The cases cover countdowns, repeats, pausing, and tickers that
 * change the registry from inside their own tick.
 */
#include <gtest/gtest.h>

#include "countdowns/NTimerItem.h"

namespace {

class NTimerItemTest : public ::testing::Test {
 protected:
  void SetUp() override { NTimerItem::DestroyAll(); }
  void TearDown() override { NTimerItem::DestroyAll(); }
};

TEST_F(NTimerItemTest, CountdownRunsItsActionOnceAndEnds) {
  int done = 0;
  NTimerItem& timer = NTimerItem::CreateCooldownItem([&] { ++done; }, 3);
  NTimerItem::Update(0.5);
  NTimerItem::Update(1.0);
  // 1.5 s have passed, which is one whole tick: 3 goes down to 2.
  EXPECT_EQ(timer.remainSec, 2);
  timer.RefreshSeconds(1);
  NTimerItem::Update(1.0);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(NTimerItem::LiveCount(), 0u);
  NTimerItem::Update(5.0);
  EXPECT_EQ(done, 1);
}

TEST_F(NTimerItemTest, LongFrameRunsEveryDueTick) {
  int runs = 0;
  NTimerItem::CreateItem([&] { ++runs; }, 2.0f);
  NTimerItem::Update(7.0);
  // 7 s hold three whole intervals of 2 s.
  EXPECT_EQ(runs, 3);
}

TEST_F(NTimerItemTest, ResumeRestartsWithAFullInterval) {
  int runs = 0;
  NTimerItem::CreateItem([&] { ++runs; }, 1.0f);
  NTimerItem::Update(0.9);
  NTimerItem::PauseNTimerItem();
  NTimerItem::Update(10.0);
  EXPECT_EQ(runs, 0);
  NTimerItem::ResumeNTimerItem();
  // The 0.9 s gathered before the pause must be gone, or this step would already complete the
  // interval.
  NTimerItem::Update(0.5);
  EXPECT_EQ(runs, 0);
  NTimerItem::Update(0.5);
  EXPECT_EQ(runs, 1);
}

TEST_F(NTimerItemTest, TickersMayCreateAndDestroyTickersWhileTicking) {
  int inner = 0;
  // The action needs its own ticker, which is known only once CreateItem returns, so the pointer
  // is filled in before the first Update.
  NTimerItem* self = nullptr;
  NTimerItem& outer = NTimerItem::CreateItem(
      [&] {
        NTimerItem::CreateCooldownItem([&] { ++inner; }, 1);
        self->DestoryTimer();
      },
      1.0f);
  self = &outer;
  NTimerItem::Update(1.0);
  EXPECT_EQ(NTimerItem::LiveCount(), 1u);  // the new one, not yet ticked
  EXPECT_EQ(inner, 0);
  NTimerItem::Update(1.0);
  EXPECT_EQ(inner, 1);
  EXPECT_TRUE(NTimerItem::timerDic().empty());
}

TEST_F(NTimerItemTest, BuffTickerKeepsItsItemAfterTheOwnerDropsIt) {
  auto item = std::make_shared<BuffTimeItem>();
  item->remainSeconds = 2;
  int done = 0;
  NTimerItem::CreateCooldownItem([&] { ++done; }, item);
  std::weak_ptr<BuffTimeItem> weak = item;
  item.reset();
  NTimerItem::Update(2.0);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(weak.expired());
}

}  // namespace
