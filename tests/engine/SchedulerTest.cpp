/*
 * Drives coroutines, delayed calls and posted work frame by frame on a clock with a fixed step, so
 * that results can be stated as exact frame numbers. A frame advances the clock first, then runs
 * posted work, the update pass and the end-of-frame pass. Some tests call these passes singly to
 * show in which one a routine resumes. Routines and callbacks write to locals of the test through
 * references, so those locals must outlive the frames that run them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "core/Log.h"
#include "engine/routine/Scheduler.h"

namespace {

using engine::Clock;
using engine::Routine;
using engine::Scheduler;

// One frame: advance the clock, then the scheduler's two passes.
struct Stepper {
  // Declared before the scheduler, which is built from it and is destroyed before it.
  Clock clock;
  Scheduler scheduler{clock};
  explicit Stepper(float step) { clock.SetFixedStep(step); }
  void Frame() {
    // The measured time passed in is ignored once a fixed step is set.
    clock.Advance(0.0f);
    scheduler.RunPosted();
    scheduler.Tick();
    scheduler.RunEndOfFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
};

Routine WaitThenMark(float seconds, std::vector<int>& marks, const Clock& clock) {
  co_await engine::WaitSeconds{seconds};
  marks.push_back(static_cast<int>(clock.FrameCount()));
}

TEST(SchedulerTest, WaitSecondsResumesOnTheFirstFrameAtOrPastTheTime) {
  struct Case {
    float step;
    float wait;
    int frame;
  };
  // With a step of 0.1 a wait of 0.25 is not over at 0.2 and ends at 0.3, in frame 3. A wait of 0
  // still takes until frame 1. The 600-frame case checks that rounding in the summed steps does
  // not shift the result by a frame.
  const Case cases[] = {
      {0.1f, 0.5f, 5}, {1.0f / 60.0f, 10.0f, 600}, {0.1f, 0.25f, 3}, {0.1f, 0.0f, 1}, {0.5f, 0.1f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "step " << c.step << " wait " << c.wait);
    Stepper s(c.step);
    std::vector<int> marks;
    s.scheduler.StartRoutine(nullptr, WaitThenMark(c.wait, marks, s.clock));
    // Stops one frame short to prove the routine is not early. For frame 1 this runs no frames and
    // checks the state right after the start.
    s.Frames(c.frame - 1);
    EXPECT_TRUE(marks.empty());
    s.Frame();
    EXPECT_EQ(marks, std::vector<int>{c.frame});
  }
}

Routine Steps(std::vector<std::string>& log, bool& flag) {
  log.push_back("start");
  co_await engine::WaitForNextFrame{};
  log.push_back("next");
  // The flag is captured by reference, so the condition sees the test's later change.
  co_await engine::WaitUntil{[&flag] { return flag; }};
  log.push_back("until");
  co_await engine::WaitForEndOfFrame{};
  log.push_back("end");
}

TEST(SchedulerTest, RoutineRunsToItsFirstWaitAtOnceThenWaitsForEachCondition) {
  Stepper s(0.1f);
  std::vector<std::string> log;
  bool flag = false;
  const auto id = s.scheduler.StartRoutine(nullptr, Steps(log, flag));
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  s.Frame();
  EXPECT_EQ(log.back(), "next");
  s.Frames(3);
  EXPECT_EQ(log.back(), "next");  // condition still false
  flag = true;
  // Runs a frame by hand without its end, so the two resumptions within one frame can be told
  // apart.
  s.clock.Advance(0);
  s.scheduler.Tick();
  EXPECT_EQ(log.back(), "until");  // resumed in the update pass
  s.scheduler.RunEndOfFrame();
  EXPECT_EQ(log.back(), "end");  // same frame, after drawing
  EXPECT_FALSE(s.scheduler.IsRunning(id));
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child in");
  co_await engine::WaitSeconds{0.2f};
  log.push_back("child out");
}

Routine Parent(std::vector<std::string>& log) {
  log.push_back("parent in");
  // The child starts inside this await, at once, which is why both "in" entries are logged before
  // the first frame.
  co_await Child(log);
  log.push_back("parent after child");
  co_await engine::WaitSeconds{0.1f};
  log.push_back("parent out");
}

TEST(SchedulerTest, AwaitedChildRoutineFinishesBeforeTheParentGoesOn) {
  Stepper s(0.1f);
  std::vector<std::string> log;
  s.scheduler.StartRoutine(nullptr, Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent in", "child in"}));
  s.Frames(1);
  EXPECT_EQ(log.size(), 2u);
  s.Frames(1);  // t = 0.2: the child ends and the parent continues in the same frame
  EXPECT_EQ(log, (std::vector<std::string>{"parent in", "child in", "child out", "parent after child"}));
  // The parent's own wait of 0.1 counts from t = 0.2, when the child ended, so it is over at 0.3.
  s.Frames(1);
  EXPECT_EQ(log.back(), "parent out");
}

Routine WaitUntilFlag(const bool& flag) {
  co_await engine::WaitUntil{[&flag] { return flag; }};
}

// How long the window may sleep: until the earliest timer, not at all while
// something is looked at every frame or work is posted.
TEST(SchedulerTest, SecondsUntilNextDueFollowsTheEarliestWait) {
  Stepper s(0.1f);
  // Moves the clock to 0.1, so the waits below count from there: the call is due at 2.1 and the
  // routine at 0.6.
  s.Frame();
  EXPECT_GT(s.scheduler.SecondsUntilNextDue(), 1e6);  // nothing scheduled
  std::vector<int> marks;
  s.scheduler.Invoke(nullptr, 2.0f, [] {});
  EXPECT_NEAR(s.scheduler.SecondsUntilNextDue(), 2.0, 1e-4);
  s.scheduler.StartRoutine(nullptr, WaitThenMark(0.5f, marks, s.clock));
  EXPECT_NEAR(s.scheduler.SecondsUntilNextDue(), 0.5, 1e-4);
  s.Frames(3);
  // The time is now 0.4, and 0.6 - 0.4 = 0.2.
  EXPECT_NEAR(s.scheduler.SecondsUntilNextDue(), 0.2, 1e-4);
  s.Frames(3);  // the routine has resumed and ended
  EXPECT_EQ(marks.size(), 1u);
  // At 0.7 only the call at 2.1 is left.
  EXPECT_NEAR(s.scheduler.SecondsUntilNextDue(), 1.4, 1e-4);
  bool flag = false;
  s.scheduler.StartRoutine(nullptr, WaitUntilFlag(flag));
  // A condition can become true at any time and has no due time, so the answer is 0 while one is
  // pending.
  EXPECT_EQ(s.scheduler.SecondsUntilNextDue(), 0.0);
  flag = true;
  s.Frame();
  // The condition was met in this frame, which leaves the call again: 2.1 - 0.8 = 1.3.
  EXPECT_NEAR(s.scheduler.SecondsUntilNextDue(), 1.3, 1e-4);
  s.scheduler.Post([] {});
  EXPECT_EQ(s.scheduler.SecondsUntilNextDue(), 0.0);
}

TEST(SchedulerTest, InvokeAndInvokeRepeatingFireOnTheirFrames) {
  Stepper s(0.1f);
  std::vector<int> once, repeat;
  int owner = 0;
  s.scheduler.Invoke(&owner, 0.3f, [&] { once.push_back(static_cast<int>(s.clock.FrameCount())); });
  // First after 0.2, then every 0.3: due at 0.2, 0.5 and 0.8. The next would be at 1.1, beyond the
  // nine frames.
  s.scheduler.InvokeRepeating(&owner, 0.2f, 0.3f,
                              [&] { repeat.push_back(static_cast<int>(s.clock.FrameCount())); });
  s.Frames(9);
  EXPECT_EQ(once, std::vector<int>{3});
  EXPECT_EQ(repeat, (std::vector<int>{2, 5, 8}));
}

TEST(SchedulerTest, InvokeWithZeroDelayWaitsForTheNextFrame) {
  Stepper s(0.1f);
  int calls = 0;
  s.scheduler.Invoke(nullptr, 0.0f, [&] { ++calls; });
  // The clock has not advanced since the call was scheduled, so this pass belongs to the same
  // frame.
  s.scheduler.Tick();  // same frame
  EXPECT_EQ(calls, 0);
  s.Frame();
  EXPECT_EQ(calls, 1);
}

// Counts once on start and again after each wait, and ends only by being cancelled.
Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await engine::WaitSeconds{0.1f};
  }
}

TEST(SchedulerTest, CancelAllStopsOnlyThatOwnersRoutinesAndCalls) {
  Stepper s(0.1f);
  // Only the addresses matter: they serve as identities for ownership, and the values are not
  // used.
  int a = 0, b = 0;  // owners
  int aTicks = 0, bTicks = 0, aCalls = 0, bCalls = 0;
  s.scheduler.StartRoutine(&a, Forever(aTicks));
  s.scheduler.StartRoutine(&b, Forever(bTicks));
  s.scheduler.InvokeRepeating(&a, 0.1f, 0.1f, [&] { ++aCalls; });
  s.scheduler.InvokeRepeating(&b, 0.1f, 0.1f, [&] { ++bCalls; });
  s.Frames(3);
  s.scheduler.CancelAll(&a);
  EXPECT_EQ(s.scheduler.Count(&a), 0u);
  const int aTicksAtCancel = aTicks, aCallsAtCancel = aCalls, bTicksAtCancel = bTicks;
  s.Frames(3);
  EXPECT_EQ(aTicks, aTicksAtCancel);
  EXPECT_EQ(aCalls, aCallsAtCancel);
  // The routine had already counted once at its start, so the test compares the growth over three
  // frames. The repeating call has no such early run and totals 6.
  EXPECT_EQ(bTicks, bTicksAtCancel + 3);
  EXPECT_EQ(bCalls, 6);
}

TEST(SchedulerTest, CallbackMayCancelItsOwnerWhileTicking) {
  Stepper s(0.1f);
  int owner = 0, calls = 0, ticks = 0;
  s.scheduler.StartRoutine(&owner, Forever(ticks));
  s.scheduler.InvokeRepeating(&owner, 0.1f, 0.1f, [&] {
    ++calls;
    // Cancels the very entry that is running. The lambda still uses its captures on the next line,
    // so the scheduler must not destroy it before it returns.
    s.scheduler.CancelAll(&owner);
    s.scheduler.Invoke(&owner, 0.1f, [&] { calls += 100; });  // added while ticking: still runs
  });
  s.Frames(4);
  // Frame 1 adds 1 and cancels the repetition; the new call adds 100 in frame 2. A surviving
  // repetition would push the sum higher.
  EXPECT_EQ(calls, 101);
  EXPECT_EQ(s.scheduler.Count(&owner), 0u);
}

TEST(SchedulerTest, PostedWorkFromAnotherThreadRunsOnTheNextFrame) {
  Stepper s(0.1f);
  std::vector<int> order;
  std::thread worker([&] {
    // The index is captured by value, since the loop variable is gone by the time the work runs.
    for (int i = 0; i < 3; ++i) s.scheduler.Post([&order, i] { order.push_back(i); });
  });
  // Joining first means all three posts are done before the check. The list needs no lock, because
  // the posted functions run in Frame on the test's thread.
  worker.join();
  EXPECT_TRUE(order.empty());
  s.Frame();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

Routine Throws() {
  co_await engine::WaitForNextFrame{};
  throw std::runtime_error("boom");
}

TEST(SchedulerTest, ExceptionInARoutineIsLoggedAndEndsIt) {
  wslog::Capture capture;
  Stepper s(0.1f);
  const auto id = s.scheduler.StartRoutine(nullptr, Throws());
  // The first frame resumes the routine and makes it throw; the second shows that the scheduler
  // carries on afterwards.
  s.Frames(2);
  EXPECT_FALSE(s.scheduler.IsRunning(id));
  EXPECT_TRUE(capture.Contains("boom"));
}

Routine Scaled(bool& scaledDone, bool& realDone) {
  co_await engine::WaitSeconds{0.3f};
  scaledDone = true;
  (void)realDone;
}
Routine Real(bool& realDone) {
  co_await engine::WaitSecondsRealtime{0.3f};
  realDone = true;
}

TEST(SchedulerTest, WaitSecondsFollowsTheTimeScaleAndRealtimeDoesNot) {
  Stepper s(0.1f);
  s.clock.SetTimeScale(0.5f);
  bool scaledDone = false, realDone = false;
  s.scheduler.StartRoutine(nullptr, Scaled(scaledDone, realDone));
  s.scheduler.StartRoutine(nullptr, Real(realDone));
  // Three frames are 0.3 of real time but only 0.15 of scaled time; the scaled wait needs six.
  s.Frames(3);
  EXPECT_TRUE(realDone);
  EXPECT_FALSE(scaledDone);
  s.Frames(3);
  EXPECT_TRUE(scaledDone);
}

TEST(ClockTest, FixedStepDrivesEveryTimeIncludingSystemMilliseconds) {
  Clock clock;
  clock.SetFixedStep(0.016f);
  const auto start = clock.SystemTimeMs();
  for (int i = 0; i < 100; ++i) clock.Advance(5.0f);  // the measured time is ignored
  EXPECT_NEAR(clock.Time(), 1.6, 1e-4);
  // 100 steps of 16 ms. Exact equality means that no rounding loss may build up in the
  // milliseconds.
  EXPECT_EQ(clock.SystemTimeMs() - start, 1600);
  // An installed source replaces the stepped value altogether.
  clock.SetSystemTimeSource([] { return std::int64_t{42}; });
  EXPECT_EQ(clock.SystemTimeMs(), 42);
}

}  // namespace
