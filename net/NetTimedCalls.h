#pragma once
// A plain INetScheduler driven by Advance(seconds) once per frame (or by a
// test stepping a fixed clock). Calls due in one step run in due order; a call
// may schedule or cancel others, including its own owner's.

#include <cstdint>
#include <functional>
#include <vector>

#include "net/INetScheduler.h"

namespace wsnet {

class NetTimedCalls final : public INetScheduler {
 public:
  void Invoke(Owner owner, double seconds, std::function<void()> fn) override;
  void InvokeRepeating(Owner owner, double first, double period, std::function<void()> fn) override;
  void CancelAll(Owner owner) override;

  void Advance(double seconds);
  [[nodiscard]] double Now() const { return m_now; }
  [[nodiscard]] std::size_t Pending(Owner owner) const;
  [[nodiscard]] std::size_t Pending() const { return m_calls.size(); }

 private:
  struct Call {
    std::uint64_t id;
    Owner owner;
    double due;
    double period;  // 0: once
    std::function<void()> fn;
  };
  std::vector<Call> m_calls;
  double m_now = 0;
  std::uint64_t m_nextId = 1;
};

}  // namespace wsnet
