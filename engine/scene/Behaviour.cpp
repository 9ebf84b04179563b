/*
 * Passes scheduling calls on to the scheduler of the engine that runs the component. Starting and
 * bulk-cancelling calls give `this` as the owner, while Cancel goes by the id alone. The engine is
 * looked up anew on each call; without one, the starting calls log a warning and return 0, and the
 * cancelling calls do nothing.
 */
#include "engine/scene/Behaviour.h"

#include "engine/Engine.h"
#include "core/Log.h"

namespace engine {

namespace {
Scheduler* SchedulerOf(const Behaviour& b, const char* what) {
  Engine* e = b.GetEngine();
  if (!e) {
    wslog::Warning("[Behaviour] ", what, " ignored: the component is not in a live scene");
    return nullptr;
  }
  return &e->GetScheduler();
}
}  // namespace

ScheduleId Behaviour::StartRoutine(Routine routine) {
  Scheduler* s = SchedulerOf(*this, "StartRoutine");
  return s ? s->StartRoutine(this, std::move(routine)) : 0;
}

ScheduleId Behaviour::Invoke(float seconds, std::function<void()> fn) {
  Scheduler* s = SchedulerOf(*this, "Invoke");
  return s ? s->Invoke(this, seconds, std::move(fn)) : 0;
}

ScheduleId Behaviour::InvokeRepeating(float firstDelay, float interval, std::function<void()> fn) {
  Scheduler* s = SchedulerOf(*this, "InvokeRepeating");
  return s ? s->InvokeRepeating(this, firstDelay, interval, std::move(fn)) : 0;
}

void Behaviour::CancelInvoke() {
  if (Engine* e = GetEngine()) e->GetScheduler().CancelInvokes(this);
}

void Behaviour::StopAllRoutines() {
  if (Engine* e = GetEngine()) e->GetScheduler().StopRoutines(this);
}

void Behaviour::Cancel(ScheduleId id) {
  if (Engine* e = GetEngine()) e->GetScheduler().Cancel(id);
}

const Clock& Behaviour::GetClock() const {
  // Shared by all detached components; static because the caller receives a reference that must
  // outlive this call.
  static const Clock idle;
  Engine* e = GetEngine();
  return e ? e->GetClock() : idle;
}

}  // namespace engine
