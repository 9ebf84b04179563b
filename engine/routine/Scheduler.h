#pragma once
// Routines and timed calls, all run on the main thread by the engine once per
// frame (after Update). Everything is filed under an owner (any pointer; a
// component passes `this`) so that CancelAll(owner) stops all of it at once;
// the engine does that for every component and object it destroys.

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Clock;

// Identifies one routine or timed call; 0 = none.
using ScheduleId = std::uint64_t;

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Starts a routine; it has already run up to its first wait on return.
  // Returns 0 when the routine finished at once.
  ScheduleId StartRoutine(const void* owner, Routine routine);
  // Calls fn once after `seconds` of game time (0: on the next frame).
  ScheduleId Invoke(const void* owner, float seconds, std::function<void()> fn);
  // Calls fn after firstDelay, then every interval seconds (interval > 0).
  ScheduleId InvokeRepeating(const void* owner, float firstDelay, float interval, std::function<void()> fn);

  // Stops one routine or timed call (harmless when already finished).
  void Cancel(ScheduleId id);
  // Stops every routine and timed call of the owner.
  void CancelAll(const void* owner);
  // Only the timed calls / only the routines of the owner.
  void CancelInvokes(const void* owner);
  void StopRoutines(const void* owner);

  [[nodiscard]] bool IsRunning(ScheduleId id) const;
  [[nodiscard]] bool HasInvokes(const void* owner) const;
  [[nodiscard]] std::size_t Count(const void* owner) const;

  // Thread-safe: queue fn to run on the main thread at the start of the next
  // frame (worker threads hand results back this way).
  void Post(std::function<void()> fn);

  // Driven by the engine.
  // Seconds until the earliest timed call or routine wait is due: 0 when
  // something is due now or checks a condition every frame, a large value
  // when nothing is scheduled. The window sleeps at most this long.
  [[nodiscard]] double SecondsUntilNextDue() const;

  void RunPosted();      // start of frame
  void Tick();           // after Update: due timed calls, routines whose wait is over
  void RunEndOfFrame();  // after drawing: routines waiting for the end of the frame

 private:
  struct Entry;
  void Resume(Entry& e);
  bool IsDue(Entry& e, bool endOfFrame);
  void Compact();

  const Clock& m_clock;
  std::vector<Entry> m_entries;
  std::vector<Entry> m_added;  // started while ticking
  bool m_ticking = false;
  ScheduleId m_nextId = 0;

  mutable std::mutex m_postMutex;
  std::vector<std::function<void()>> m_posted;
  std::vector<std::function<void()>> m_running;
};

}  // namespace engine
