/*
 * Forwards timed calls to the engine's scheduler, narrowing the seconds from double to float. The
 * owner given when scheduling is the same handle that CancelAll passes on.
 */
#include "net/engine/EngineNetScheduler.h"

#include "engine/routine/Scheduler.h"

namespace wsnet {

void EngineNetScheduler::Invoke(Owner owner, double seconds, std::function<void()> fn) {
  m_scheduler.Invoke(owner, static_cast<float>(seconds), std::move(fn));
}

void EngineNetScheduler::InvokeRepeating(Owner owner, double first, double period, std::function<void()> fn) {
  m_scheduler.InvokeRepeating(owner, static_cast<float>(first), static_cast<float>(period), std::move(fn));
}

void EngineNetScheduler::CancelAll(Owner owner) {
  m_scheduler.CancelAll(owner);
}

}  // namespace wsnet
