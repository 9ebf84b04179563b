#pragma once
// Timed calls of the server client, kept per owner so that one owner's calls
// can be cancelled together (a successful login cancels every pending retry
// and heartbeat). Calls run on the main thread.

#include <functional>

namespace wsnet {

class INetScheduler {
 public:
  using Owner = const void*;
  virtual ~INetScheduler() = default;
  // Runs fn once after `seconds`.
  virtual void Invoke(Owner owner, double seconds, std::function<void()> fn) = 0;
  // Runs fn after `first` seconds, then every `period` seconds.
  virtual void InvokeRepeating(Owner owner, double first, double period, std::function<void()> fn) = 0;
  virtual void CancelAll(Owner owner) = 0;
};

}  // namespace wsnet
