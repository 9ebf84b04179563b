#pragma once
// Start-up of the withdrawal views: registers them with the view controller
// and gives the cash hub the player's invite code. Destroying it removes
// the invite-code source again.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"

class WithdrawSetup {
 public:
  // inviteCode: the player's code (empty until known); inviteChanged: raised when it changes.
  [[nodiscard]] static std::unique_ptr<WithdrawSetup> Install(std::function<std::string()> inviteCode,
                                                              engine::Event<>& inviteChanged);
  ~WithdrawSetup();

 private:
  WithdrawSetup() = default;
  engine::ScopedConnection m_invite;
};
