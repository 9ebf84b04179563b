#pragma once
// The server client's timed calls on the engine's scheduler (game time, run
// once per frame on the main thread).

#include "net/INetScheduler.h"

namespace engine {
class Scheduler;
}

namespace wsnet {

class EngineNetScheduler final : public INetScheduler {
 public:
  explicit EngineNetScheduler(engine::Scheduler& scheduler) : m_scheduler(scheduler) {}
  void Invoke(Owner owner, double seconds, std::function<void()> fn) override;
  void InvokeRepeating(Owner owner, double first, double period, std::function<void()> fn) override;
  void CancelAll(Owner owner) override;

 private:
  engine::Scheduler& m_scheduler;
};

}  // namespace wsnet
