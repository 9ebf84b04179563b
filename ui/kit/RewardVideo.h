#pragma once
// Asks the reward views' ad facade for a rewarded video and calls `done`
// only when it was watched to the end, and only while `owner` still lives
// (a view may be closed before its video ends).

#include <functional>
#include <memory>
#include <string>

class RewardVideo {
 public:
  using Token = std::shared_ptr<int>;
  [[nodiscard]] static Token NewToken() { return std::make_shared<int>(0); }

  // name: the caller's place name ("CrossBoss"); place: the ad place ("normal").
  // False when there is no ad facade (nothing is shown).
  static bool Show(const Token& owner, const std::string& name, const std::string& place,
                   std::function<void(bool completed)> done);
};
