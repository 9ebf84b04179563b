#pragma once
// Cash-out: registers the withdrawal views (the hub, the withdrawal view,
// the payout form and the records) and gives the hub the player's invite
// code from the invitations and the quick tiers from the cash sign-in tasks. Installed after the invitations.

#include "activities/withdraw/WithdrawViews.h"
#include "app/wiring/AppServices.h"
#include "core/Event.h"
#include "engine/core/ScopedHook.h"

class WithdrawWiring {
 public:
  explicit WithdrawWiring(const AppServices& services);
  ~WithdrawWiring();
  WithdrawWiring(const WithdrawWiring&) = delete;
  WithdrawWiring& operator=(const WithdrawWiring&) = delete;

 private:
  // The quick cash-out tiers from the cash sign-in tasks.
  static QuickWithdrawSource QuickSource();
  engine::ScopedConnection m_invite;
  engine::ScopedHooks m_hooks;  // last member: restored first
};
