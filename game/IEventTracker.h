#pragma once
// Attribution and analytics events of the game (name, value). The ads folder
// connects the attribution SDK stand-in; NullEventTracker drops them.

#include <string>

namespace game {

class IEventTracker {
 public:
  virtual ~IEventTracker() = default;
  virtual void TrackEvent(const std::string& eventName, const std::string& eventValue) = 0;
};

class NullEventTracker final : public IEventTracker {
 public:
  void TrackEvent(const std::string&, const std::string&) override {}
};

}  // namespace game
