#pragma once
// Base for script components: a Component with shortcuts to the engine's
// routines and timed calls, all filed under this component, so they stop
// when it is destroyed.

#include <functional>

#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/Component.h"

namespace engine {

class Clock;

class Behaviour : public Component {
 public:
  // Each returns 0 (and logs) when the component is not in a live scene.
  ScheduleId StartRoutine(Routine routine);
  ScheduleId Invoke(float seconds, std::function<void()> fn);
  ScheduleId InvokeRepeating(float firstDelay, float interval, std::function<void()> fn);
  void CancelInvoke();     // every timed call of this component
  void StopAllRoutines();  // every routine of this component
  void Cancel(ScheduleId id);

  // The engine clock; a static idle clock while detached.
  [[nodiscard]] const Clock& GetClock() const;
};

}  // namespace engine
