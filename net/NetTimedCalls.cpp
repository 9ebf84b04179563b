/*
 * Holds timed calls in an unsorted list and runs them against a clock of its own that moves only
 * in Advance.
 */
#include "net/NetTimedCalls.h"

#include <algorithm>

namespace wsnet {

void NetTimedCalls::Invoke(Owner owner, double seconds, std::function<void()> fn) {
  m_calls.push_back({m_nextId++, owner, m_now + std::max(0.0, seconds), 0.0, std::move(fn)});
}

void NetTimedCalls::InvokeRepeating(Owner owner, double first, double period, std::function<void()> fn) {
  // The minimum period keeps a repeating call from being taken for a one-time call, which period 0
  // marks, and makes the loop in Advance end.
  m_calls.push_back({m_nextId++, owner, m_now + std::max(0.0, first), std::max(period, 1e-3), std::move(fn)});
}

void NetTimedCalls::CancelAll(Owner owner) {
  std::erase_if(m_calls, [owner](const Call& c) { return c.owner == owner; });
}

std::size_t NetTimedCalls::Pending(Owner owner) const {
  return static_cast<std::size_t>(
      std::count_if(m_calls.begin(), m_calls.end(), [owner](const Call& c) { return c.owner == owner; }));
}

void NetTimedCalls::Advance(double seconds) {
  const double end = m_now + std::max(0.0, seconds);
  for (;;) {
    // The earliest call due within this step (ties: the one scheduled first).
    auto next = m_calls.end();
    for (auto it = m_calls.begin(); it != m_calls.end(); ++it) {
      if (it->due <= end + 1e-9 &&
          (next == m_calls.end() || it->due < next->due || (it->due == next->due && it->id < next->id))) {
        next = it;
      }
    }
    if (next == m_calls.end()) break;
    // The clock stops at each due time, so a call scheduled from inside fn counts from there, not
    // from the end of the step.
    m_now = std::max(m_now, next->due);
    const std::uint64_t id = next->id;
    // Copied, and rescheduled or erased, before it runs: fn may add or cancel calls, which
    // invalidates next. This order also lets a repeating call cancel itself.
    auto fn = next->fn;
    if (next->period > 0) {
      next->due += next->period;
    } else {
      m_calls.erase(next);
    }
    fn();
    (void)id;
  }
  m_now = end;
}

}  // namespace wsnet
