/*
 * Checks what LocalSaveMgr answers about a first login before and after the login reply. Two
 * pieces of state decide each answer: the integer stored under IS_FIRST_LOGIN in UserDefault, and
 * the static isDataBack. Both outlive a single test, so the fixture resets them before each test
 * and the table tests reset them again for each row.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/ScopedHook.h"
#include "storage/LocalSaveMgr.h"
#include "storage/UserDefault.h"

namespace {

class LocalSaveMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UserDefault::UseMemoryStore();
    LocalSaveMgr::isDataBack = false;
  }
  // A test's log goes when the test ends.
  void TearDown() override { debugLog.Restore(); }
  engine::ScopedHook debugLog;

  static void Store(std::optional<int> v) {
    // With nullopt nothing is written, so the key stays absent, which is a different case from a
    // stored 0.
    if (v) UserDefault::getInstance().setIntegerForKey(LocalSaveMgr::IS_FIRST_LOGIN, *v);
  }
  static int Stored() {
    // No row stores -1, so that result can only mean an absent key.
    return UserDefault::getInstance().getIntegerForKey(LocalSaveMgr::IS_FIRST_LOGIN, -1);
  }
};

TEST_F(LocalSaveMgrTest, IsFirstLoginBeforeAndAfterTheLoginReply) {
  struct Case {
    std::optional<int> stored;
    bool dataBack;
    bool expected;
  };
  // Until the reply is in, the answer is true whatever is stored; afterwards only a stored 1 gives
  // true. A stored 2 therefore appears with both answers.
  const Case cases[] = {
      {std::nullopt, false, true},
      {2, false, true},
      {1, false, true},
      {std::nullopt, true, false},
      {0, true, false},
      {1, true, true},
      {2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stored " << c.stored.value_or(-1) << " dataBack " << c.dataBack);
    // Without a fresh store the 1 from the third row would still be there for the fourth, which
    // expects false from an absent key.
    UserDefault::UseMemoryStore();
    Store(c.stored);
    LocalSaveMgr::isDataBack = c.dataBack;
    EXPECT_EQ(LocalSaveMgr::IsFirstLogin(), c.expected);
  }
}

TEST_F(LocalSaveMgrTest, UpdateFirstLoginMovesTheStoredFlag) {
  struct Case {
    std::optional<int> stored;
    bool isFirstLogin;
    int after;
  };
  // True writes 1 even over a 2, while false writes 2 unless a 1 is already there.
  const Case cases[] = {
      {std::nullopt, true, 1},
      {std::nullopt, false, 2},
      {0, false, 2},
      // A pending first-login reward survives a later "not first" login.
      {1, false, 1},
      {2, false, 2},
      {2, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stored " << c.stored.value_or(-1) << " first " << c.isFirstLogin);
    UserDefault::UseMemoryStore();
    // Cleared for each row so that the check below proves this very call set it.
    LocalSaveMgr::isDataBack = false;
    Store(c.stored);
    LocalSaveMgr::UpdateFirstLogin(c.isFirstLogin);
    EXPECT_TRUE(LocalSaveMgr::isDataBack);
    EXPECT_EQ(Stored(), c.after);
    EXPECT_EQ(LocalSaveMgr::IsFirstLogin(), c.after == 1);
  }
}

TEST_F(LocalSaveMgrTest, FinishFirstLoginEndsAPendingReward) {
  LocalSaveMgr::UpdateFirstLogin(true);
  EXPECT_TRUE(LocalSaveMgr::IsFirstLogin());
  LocalSaveMgr::FinishFirstLogin();
  EXPECT_EQ(Stored(), 2);
  EXPECT_FALSE(LocalSaveMgr::IsFirstLogin());
}

TEST_F(LocalSaveMgrTest, DebugLineGoesToTheConnectedLog) {
  std::vector<std::string> lines;
  debugLog =
      engine::ScopedHook(&LocalSaveMgr::SetDebugLog, [&](std::string_view s) { lines.emplace_back(s); });
  LocalSaveMgr::UpdateFirstLogin(true);
  LocalSaveMgr::UpdateFirstLogin(false);
  // The text follows the argument, not the stored flag: the second call logs False although the
  // stored value stays 1.
  EXPECT_EQ(lines, (std::vector<std::string>{"UpdateFirstLogin:True", "UpdateFirstLogin:False"}));
}

}  // namespace
