/*
 * Registers the view builders, stores the invite-code source and forwards the caller's change
 * event to the views' own event; the returned object must be kept while the hub needs the code.
 */
#include "activities/withdraw/WithdrawSetup.h"

#include "activities/withdraw/WithdrawViews.h"

std::unique_ptr<WithdrawSetup> WithdrawSetup::Install(std::function<std::string()> inviteCode,
                                                      engine::Event<>& inviteChanged) {
  std::unique_ptr<WithdrawSetup> setup(new WithdrawSetup());
  WithdrawViews::RegisterBuilders();
  WithdrawViews::inviteCode = std::move(inviteCode);
  setup->m_invite = inviteChanged.Connect([] { WithdrawViews::inviteChanged.Invoke(); });
  return setup;
}

WithdrawSetup::~WithdrawSetup() {
  WithdrawViews::inviteCode = nullptr;
}
