/*
 * Checks guards that install a value through a setter and later hand the previous value back to
 * that same setter. Two globals act as the slots, one for a pointer and one for a function. They
 * are shared by the tests, so each test has to leave them empty for the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ScopedHook.h"

namespace {

// A hook slot shaped like the app's: the setter returns what was installed.
int* g_pointer = nullptr;
// Returning the old value is what the guard depends on: it is the only record of what to restore.
int* SetPointer(int* p) {
  return std::exchange(g_pointer, p);
}
std::function<std::string()> g_source;
std::function<std::string()> SetSource(std::function<std::string()> source) {
  return std::exchange(g_source, std::move(source));
}

TEST(ScopedHookTest, PutsBackWhatWasInstalledBeforeNotNull) {
  int outer = 1;
  int inner = 2;
  SetPointer(&outer);
  {
    engine::ScopedHook hook(&SetPointer, &inner);
    EXPECT_EQ(g_pointer, &inner);
  }
  EXPECT_EQ(g_pointer, &outer);
  SetPointer(nullptr);
}

TEST(ScopedHooksTest, NestedInstallsUnwindLastFirst) {
  int a = 1;
  int b = 2;
  std::vector<std::string> undone;
  {
    engine::ScopedHooks hooks;
    hooks.Set(&SetPointer, &a);
    hooks.Set(&SetSource, [] { return std::string("first"); });
    hooks.Undo([&] { undone.push_back("undo"); });
    // The slot goes from null to a to b. Undone in reverse it returns to a and then null; in
    // install order it would end at a.
    hooks.Set(&SetPointer, &b);  // the same slot twice: the second restores to the first
    hooks.Set(&SetSource, [] { return std::string("second"); });
    EXPECT_EQ(g_pointer, &b);
    EXPECT_EQ(g_source(), "second");
    hooks.Undo([&] {
      // Runs first: every later hook is still installed.
      EXPECT_EQ(g_pointer, &b);
      undone.push_back("last undo");
    });
  }
  EXPECT_EQ(undone, (std::vector<std::string>{"last undo", "undo"}));
  EXPECT_EQ(g_pointer, nullptr);
  EXPECT_FALSE(g_source);
}

TEST(ScopedHookTest, MovedHookRestoresOnceAndCountsLiveHooks) {
  // The count covers all live hooks, so the test compares against its starting value instead of
  // assuming zero.
  const int before = engine::ScopedHook::LiveCount();
  int a = 1;
  // Lives outside the block so that it outlasts the hook it takes over from.
  engine::ScopedHook moved;
  {
    engine::ScopedHook hook(&SetPointer, &a);
    EXPECT_EQ(engine::ScopedHook::LiveCount(), before + 1);
    moved = std::move(hook);
    EXPECT_FALSE(hook.Installed());  // NOLINT: checking the moved-from state
  }
  EXPECT_EQ(g_pointer, &a) << "the moved-from hook must not restore";
  EXPECT_TRUE(moved.Installed());
  moved.Restore();
  // A second restore must change neither the slot nor the live count.
  moved.Restore();
  EXPECT_EQ(g_pointer, nullptr);
  EXPECT_EQ(engine::ScopedHook::LiveCount(), before);
}

}  // namespace
