#pragma once

#include <functional>
#include <string>

namespace game {

// Runs small per-frame jobs on the main thread. The engine implements it
// with a scene object per job; tests and command-line tools pump it by hand.
class IFrameHost {
 public:
  virtual ~IFrameHost() = default;
  // Creates a host object called `name` that calls `onFrame` once per frame
  // on the main thread until it returns true, then destroys itself.
  virtual void AddFrameJob(std::string name, std::function<bool()> onFrame) = 0;
};

}  // namespace game
