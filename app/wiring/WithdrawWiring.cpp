#include "app/wiring/WithdrawWiring.h"

#include "activities/share/ShareData.h"
#include "activities/withdraw/WithdrawViews.h"

WithdrawWiring::WithdrawWiring(const AppServices& /*services*/) {
  WithdrawViews::RegisterBuilders();
  m_hooks.Set(&WithdrawViews::SetInviteCode,
              std::function<std::string()>([] { return ShareData::InviteCode(); }));
  m_invite = ShareData::ViewRefresh.Connect([] { WithdrawViews::inviteChanged.Invoke(); });
}

WithdrawWiring::~WithdrawWiring() {
  m_invite.Disconnect();
  m_hooks.RestoreAll();
}
