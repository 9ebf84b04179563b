#pragma once
// A real HTTP transport for tests: each transfer runs on its own thread
// through cpp-httplib, and completions are handed to the test thread in
// completion order by Pump()/Settle().

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "net/IHttpTransport.h"

namespace wsnet::test {

class LoopbackTransport final : public IHttpTransport {
 public:
  ~LoopbackTransport() override;
  void Start(HttpTransfer transfer, std::function<void(HttpTransferResult)> done) override;

  // Delivers the completions that have arrived; returns how many.
  int Pump();
  // Waits (for network I/O only) until the next transfer completes, or
  // returns false when none is in flight or it takes longer than 5 s.
  bool WaitOne();
  [[nodiscard]] int InFlight() const;
  [[nodiscard]] int Started() const { return m_started; }

 private:
  struct Done {
    HttpTransferResult result;
    std::function<void(HttpTransferResult)> done;
  };
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<Done> m_completed;
  int m_inFlight = 0;
  int m_started = 0;
  std::vector<std::thread> m_threads;
};

}  // namespace wsnet::test
