/*
 * Resumes routines and makes timed calls when their time, frame or condition has come. Tick and
 * RunEndOfFrame walk m_entries; meanwhile new entries go to m_added and cancelled ones are only
 * marked, so no entry moves or dies under the loop. Compact then drops the marked entries and
 * takes in the new ones. Posted functions go another way: a queue behind a mutex, emptied by
 * RunPosted.
 */
#include "engine/routine/Scheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "core/Log.h"

namespace engine {

namespace {
// Lets a deadline count as reached when rounding leaves the clock a hair short of it.
constexpr double kEpsilon = 1e-6;
using Kind = Routine::Wait::Kind;
}  // namespace

// Either a coroutine or a plain function; a null routine marks a timed call, and the code below
// tells the two apart by that alone.
struct Scheduler::Entry {
  ScheduleId id = 0;
  const void* owner = nullptr;
  bool cancelled = false;
  Routine::Handle routine;  // owned; null for a timed call
  std::function<void()> fn;
  double due = 0.0;
  float interval = 0.0f;
  bool repeating = false;
  unsigned long long sinceFrame = 0;

  Entry() = default;
  // Leaves the source without a handle, so that just one entry destroys the frame.
  Entry(Entry&& o) noexcept
      : id(o.id),
        owner(o.owner),
        cancelled(o.cancelled),
        routine(std::exchange(o.routine, {})),
        fn(std::move(o.fn)),
        due(o.due),
        interval(o.interval),
        repeating(o.repeating),
        sinceFrame(o.sinceFrame) {}
  Entry& operator=(Entry&& o) noexcept {
    if (this != &o) {
      // Erasing from the list moves later entries onto cancelled ones, so the old frame has to be
      // freed here or it would leak.
      if (routine) routine.destroy();
      id = o.id;
      owner = o.owner;
      cancelled = o.cancelled;
      routine = std::exchange(o.routine, {});
      fn = std::move(o.fn);
      due = o.due;
      interval = o.interval;
      repeating = o.repeating;
      sinceFrame = o.sinceFrame;
    }
    return *this;
  }
  ~Entry() {
    if (routine) routine.destroy();
  }
};

namespace {

// The routine that actually waits: follow the chain of awaited children.
Routine::Handle Leaf(Routine::Handle h) {
  while (h && h.promise().wait.kind == Kind::Child && h.promise().child) h = h.promise().child;
  return h;
}

// Turns the wait into a deadline: 10 seconds asked for at clock time 4.5 gives until = 14.5. Must
// follow each new suspension, since until starts at 0 and would count as reached.
void Arm(Routine::Handle leaf, const Clock& clock) {
  auto& w = leaf.promise().wait;
  w.sinceFrame = clock.FrameCount();
  if (w.kind == Kind::Seconds) w.until = clock.Time() + w.seconds;
  if (w.kind == Kind::Realtime) w.until = clock.UnscaledTime() + w.seconds;
}

}  // namespace

Scheduler::Scheduler(const Clock& clock) : m_clock(clock) {}

// How long the caller may idle: 0 when something must be looked at each frame, 1e9 when nothing is
// pending.
double Scheduler::SecondsUntilNextDue() const {
  double soonest = 1e9;
  {
    std::lock_guard lock(m_postMutex);
    if (!m_posted.empty()) return 0.0;
  }
  for (const auto* list : {&m_entries, &m_added}) {
    for (const Entry& e : *list) {
      if (e.cancelled) continue;
      if (!e.routine) {
        soonest = std::min(soonest, e.due - m_clock.Time());
        continue;
      }
      const auto& w = Leaf(e.routine).promise().wait;
      if (w.kind == Kind::Seconds)
        soonest = std::min(soonest, w.until - m_clock.Time());
      else if (w.kind == Kind::Realtime)
        soonest = std::min(soonest, w.until - m_clock.UnscaledTime());
      else
        return 0.0;  // a condition or the next frame: looked at every frame
    }
  }
  // An overdue entry gives a negative difference.
  return std::max(0.0, soonest);
}
Scheduler::~Scheduler() = default;

ScheduleId Scheduler::StartRoutine(const void* owner, Routine routine) {
  // A routine starts to run when it is created, so it may have ended before it gets here. The id 0
  // stands for nothing scheduled.
  if (routine.Done()) return 0;  // finished synchronously
  Entry e;
  e.id = ++m_nextId;
  e.owner = owner;
  e.routine = routine.Release();
  // By now the routine may already be waiting in a child, and then it is the child's wait that
  // needs the deadline.
  Arm(Leaf(e.routine), m_clock);
  const ScheduleId id = e.id;
  (m_ticking ? m_added : m_entries).push_back(std::move(e));
  return id;
}

ScheduleId Scheduler::Invoke(const void* owner, float seconds, std::function<void()> fn) {
  if (!fn) return 0;
  Entry e;
  e.id = ++m_nextId;
  e.owner = owner;
  e.fn = std::move(fn);
  // A negative delay counts as 0. Even then the call waits for a later frame, because IsDue also
  // compares sinceFrame.
  e.due = m_clock.Time() + std::max(0.0f, seconds);
  e.sinceFrame = m_clock.FrameCount();
  const ScheduleId id = e.id;
  (m_ticking ? m_added : m_entries).push_back(std::move(e));
  return id;
}

ScheduleId Scheduler::InvokeRepeating(const void* owner, float firstDelay, float interval,
                                      std::function<void()> fn) {
  if (interval <= 0.0f) {
    wslog::Warning("[Scheduler] InvokeRepeating needs an interval above 0; calling once");
    return Invoke(owner, firstDelay, std::move(fn));
  }
  const ScheduleId id = Invoke(owner, firstDelay, std::move(fn));
  if (id == 0) return 0;
  // Invoke has just appended the entry to this same list, so it is the last one.
  Entry& e = (m_ticking ? m_added : m_entries).back();
  e.repeating = true;
  e.interval = interval;
  return id;
}

void Scheduler::Cancel(ScheduleId id) {
  if (id == 0) return;
  for (auto* list : {&m_entries, &m_added})
    for (auto& e : *list)
      if (e.id == id) e.cancelled = true;
  // During a tick the entry may be the very one that is running; erasing it would destroy its
  // frame in mid-run. The loop's own Compact removes it afterwards.
  if (!m_ticking) Compact();
}

void Scheduler::CancelAll(const void* owner) {
  for (auto* list : {&m_entries, &m_added})
    for (auto& e : *list)
      if (e.owner == owner) e.cancelled = true;
  if (!m_ticking) Compact();
}

void Scheduler::CancelInvokes(const void* owner) {
  for (auto* list : {&m_entries, &m_added})
    for (auto& e : *list)
      if (e.owner == owner && !e.routine) e.cancelled = true;
  if (!m_ticking) Compact();
}

void Scheduler::StopRoutines(const void* owner) {
  for (auto* list : {&m_entries, &m_added})
    for (auto& e : *list)
      if (e.owner == owner && e.routine) e.cancelled = true;
  if (!m_ticking) Compact();
}

bool Scheduler::IsRunning(ScheduleId id) const {
  if (id == 0) return false;
  for (const auto* list : {&m_entries, &m_added})
    for (const auto& e : *list)
      if (e.id == id) return !e.cancelled;
  return false;
}

bool Scheduler::HasInvokes(const void* owner) const {
  for (const auto* list : {&m_entries, &m_added})
    for (const auto& e : *list)
      if (e.owner == owner && !e.routine && !e.cancelled) return true;
  return false;
}

// Counts routines and timed calls alike, including those added during the current tick.
std::size_t Scheduler::Count(const void* owner) const {
  std::size_t n = 0;
  for (const auto* list : {&m_entries, &m_added})
    for (const auto& e : *list)
      if (e.owner == owner && !e.cancelled) ++n;
  return n;
}

void Scheduler::Post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard lock(m_postMutex);
  m_posted.push_back(std::move(fn));
}

void Scheduler::RunPosted() {
  {
    std::lock_guard lock(m_postMutex);
    // The swap keeps the lock short and lets the functions run without it. A function that calls
    // Post therefore does not deadlock, and what it posts waits for the next RunPosted.
    m_running.swap(m_posted);
  }
  for (auto& fn : m_running) fn();
  m_running.clear();
}

bool Scheduler::IsDue(Entry& e, bool endOfFrame) {
  if (!e.routine) {
    if (endOfFrame) return false;
    // Both must hold: a call made with delay 0 in frame 7 runs in frame 8 at the earliest.
    return m_clock.FrameCount() > e.sinceFrame && m_clock.Time() + kEpsilon >= e.due;
  }
  auto leaf = Leaf(e.routine);
  auto& w = leaf.promise().wait;
  // Each pass has its own waits: this one takes only EndOfFrame, which the normal pass refuses
  // below.
  if (endOfFrame) return w.kind == Kind::EndOfFrame;
  switch (w.kind) {
    case Kind::Ready:
    case Kind::NextFrame:
      // Strictly later, so a routine that has just waited for the next frame is not resumed twice
      // in one.
      return m_clock.FrameCount() > w.sinceFrame;
    case Kind::Seconds:
      return m_clock.Time() + kEpsilon >= w.until;
    case Kind::Realtime:
      return m_clock.UnscaledTime() + kEpsilon >= w.until;
    case Kind::Until:
      // An empty condition counts as met, here and for While; calling an empty std::function would
      // throw.
      return !w.condition || w.condition();
    case Kind::While:
      return !w.condition || !w.condition();
    case Kind::EndOfFrame:
      return false;
    case Kind::Child:
      return false;  // a child without a frame; cannot happen
  }
  return false;
}

void Scheduler::Resume(Entry& e) {
  if (!e.routine) {
    if (e.repeating) {
      // Counts from the old due time, so late ticks do not add up to a drift. With due 1.0 and
      // interval 0.5, a tick at 1.2 sets 1.5; a tick at 2.0 sets 2.5, and the missed calls are
      // dropped.
      e.due += e.interval;
      if (e.due < m_clock.Time()) e.due = m_clock.Time() + e.interval;
    } else {
      // Marked before the call, so IsRunning already answers false inside it.
      e.cancelled = true;  // one shot: gone after this call
    }
    e.sinceFrame = m_clock.FrameCount();
    auto fn = e.fn;  // the entry may be cancelled from inside
    fn();
    return;
  }
  auto leaf = Leaf(e.routine);
  leaf.resume();
  // A finished child hands control back to the routine that awaited it.
  while (leaf.done() && leaf != e.routine) {
    // Read the parent first: its resume destroys the finished child's frame together with this
    // promise. If the parent ends too, the loop climbs on: when C ends, B is resumed, and when B
    // ends, A.
    auto parent = leaf.promise().parent;
    // Without this the parent would still point at the destroyed child, and Leaf could follow it.
    parent.promise().child = {};
    parent.promise().wait = {};
    parent.resume();  // destroys the child's frame with the co_await temporary
    leaf = parent;
  }
  // A finished routine rests at its final suspend, so its frame remains until Compact drops the
  // entry.
  if (e.routine.done()) {
    e.cancelled = true;
    return;
  }
  // The routine may now wait in another child than before, so the leaf is looked up again.
  Arm(Leaf(e.routine), m_clock);
}

void Scheduler::Tick() {
  m_ticking = true;
  // Each entry gets at most one turn per tick, in list order.
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    Entry& e = m_entries[i];
    if (!e.cancelled && IsDue(e, false)) Resume(e);
  }
  m_ticking = false;
  Compact();
}

// A routine that reaches WaitForEndOfFrame during Tick is resumed by the next call here, even in
// the same frame, since no frame numbers are compared.
void Scheduler::RunEndOfFrame() {
  m_ticking = true;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    Entry& e = m_entries[i];
    if (!e.cancelled && IsDue(e, true)) Resume(e);
  }
  m_ticking = false;
  Compact();
}

void Scheduler::Compact() {
  // Old entries keep their order and new ones follow them. Dropping an entry destroys its
  // coroutine frame, and with it the routine's local objects.
  std::erase_if(m_entries, [](const Entry& e) { return e.cancelled; });
  for (auto& e : m_added)
    if (!e.cancelled) m_entries.push_back(std::move(e));
  m_added.clear();
}

}  // namespace engine
