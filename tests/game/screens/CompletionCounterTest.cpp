/*
 * Pins how completed boards are counted in the stored settings and when a total is reported as an
 * event. The tests add completions with a recording callback, then compare the stored counts and
 * the recorded events. The fixture empties the store before and after each test, so counts start
 * at zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/settings/SettingsStore.h"
#include "game/screens/CompletionCounter.h"
#include "storage/UserDefault.h"

namespace game {
namespace {

class CompletionCounterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UserDefault::UseStore(nullptr);
    UserDefault::getInstance().DeleteAll();
  }
  void TearDown() override { UserDefault::getInstance().DeleteAll(); }

  std::vector<std::string> events;
  // Keeps each event as one string, so name Medium_10 with value 1 becomes "Medium_10=1".
  CompletionCounter::TrackEvent track = [this](const std::string& name, const std::string& value) {
    events.push_back(name + "=" + value);
  };
};

TEST_F(CompletionCounterTest, CountsPerCategoryAndPerDifficulty) {
  EXPECT_EQ(CompletionCounter::CategoryCount("Animals", "Easy"), 0);
  CompletionCounter::AddCompleteNum("Animals", "Easy", track);
  CompletionCounter::AddCompleteNum("Animals", "Easy", track);
  CompletionCounter::AddCompleteNum("Fruits", "Easy", track);
  CompletionCounter::AddCompleteNum("Animals", "Hard", track);

  EXPECT_EQ(CompletionCounter::CategoryCount("Animals", "Easy"), 2);
  EXPECT_EQ(CompletionCounter::CategoryCount("Fruits", "Easy"), 1);
  EXPECT_EQ(CompletionCounter::CategoryCount("Animals", "Hard"), 1);
  // The stored keys other parts of the game read.
  EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("Animals_Easy"), 2);
  // The difficulty's own key sums its categories: 2 Animals + 1 Fruits = 3.
  EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("Easy"), 3);
  EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("Hard"), 1);
}

TEST_F(CompletionCounterTest, EveryTenthCompletionAtADifficultyIsReportedAcrossCategories) {
  // Nine boards over two categories: nothing reported yet.
  for (int i = 0; i < 9; ++i)
    CompletionCounter::AddCompleteNum(i % 2 ? "Animals" : "Fruits", "Medium", track);
  EXPECT_TRUE(events.empty());
  // The result is the difficulty's total, 9 + 1 = 10, though this is the first Ocean board.
  EXPECT_EQ(CompletionCounter::AddCompleteNum("Ocean", "Medium", track), 10);
  EXPECT_EQ(events, std::vector<std::string>{"Medium_10=1"});
  CompletionCounter::AddCompleteNum("Ocean", "Medium", track);
  EXPECT_EQ(events.size(), 1u);  // the eleventh sends nothing
  // Eleven are counted by now, so nine more reach 20.
  for (int i = 0; i < 9; ++i) CompletionCounter::AddCompleteNum("Ocean", "Medium", track);
  EXPECT_EQ(events.back(), "Medium_20=1");
}

TEST_F(CompletionCounterTest, ContinuesFromAStoredCount) {
  // Only the difficulty's total is seeded: one call makes 29 + 1 = 30 and reports, so the tens
  // follow the stored number.
  UserDefault::getInstance().setIntegerForKey("Easy", 29);
  EXPECT_EQ(CompletionCounter::AddCompleteNum("Animals", "Easy", track), 30);
  EXPECT_EQ(events, std::vector<std::string>{"Easy_30=1"});
}

}  // namespace
}  // namespace game
