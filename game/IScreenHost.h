#pragma once
// The screen controller as the game controller sees it: which screen is
// current, and where the result of a rewarded video goes.

#include <string>

namespace game {

class IScreenHost {
 public:
  virtual ~IScreenHost() = default;
  // "home", "main", "game", or empty when no screen is shown.
  [[nodiscard]] virtual std::string CurrentScreenId() const = 0;
  // A rewarded video of the game was watched to the end.
  virtual void AddReward() = 0;
  // A rewarded video of the game was skipped.
  virtual void RewardedAdSkipped() = 0;
  // No rewarded video of the game could be shown.
  virtual void RewardedAdFailed() {}
};

}  // namespace game
