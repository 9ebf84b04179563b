#pragma once
// Base of the three full screens. The screen controller slides screens in
// and out and calls, in this order, Initialize() once at start-up and
// OnShowing(data) each time a screen is shown; AddReward() and
// RewardedAdSkipped() receive the result of a rewarded video the screen
// asked for. The base versions do nothing.
// Template fields: "id" (the screen's name), "worldObjects" (object paths
// that slide with the screen).

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace game {

class UIScreen : public engine::Behaviour {
 public:
  std::string id;
  std::vector<engine::GameObject*> worldObjects;

  virtual void Initialize() {}
  virtual void OnShowing(const std::string& data) { (void)data; }
  virtual void AddReward() {}
  virtual void RewardedAdSkipped() {}
  virtual void RewardedAdFailed() {}  // no video could be shown

  void ReadFields(const engine::TemplateFields& fields) override;
};

}  // namespace game
