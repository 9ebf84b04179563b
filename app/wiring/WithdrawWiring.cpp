#include "app/wiring/WithdrawWiring.h"

#include "activities/share/ShareData.h"
#include "activities/sign/CashSignData.h"
#include "activities/withdraw/WithdrawViews.h"

WithdrawWiring::WithdrawWiring(const AppServices& /*services*/) {
  WithdrawViews::RegisterBuilders();
  m_hooks.Set(&WithdrawViews::SetInviteCode,
              std::function<std::string()>([] { return ShareData::InviteCode(); }));
  m_hooks.Set(&WithdrawViews::SetQuickSource, QuickSource());
  m_invite = ShareData::ViewRefresh.Connect([] { WithdrawViews::inviteChanged.Invoke(); });
}

QuickWithdrawSource WithdrawWiring::QuickSource() {
  QuickWithdrawSource source;
  source.tiers = []() -> std::optional<std::vector<QuickTier>> {
    const CashSignData& data = CashSignData::Instance();
    std::vector<QuickTier> tiers;
    for (int id : {CashSignData::OneYuanSignTaskID, CashSignData::TenYuanSignTaskID,
                   CashSignData::OneFiveYuanSignTaskID}) {
      const CashSignModule* task = data.GetSignItem(id);
      if (!task) continue;
      // Status 2: every condition of the task is met and the tier may be cashed out.
      tiers.push_back(QuickTier{task->signId, task->signCount, task->finishSignCount, task->status == 2,
                                static_cast<double>(task->prizeAmount)});
    }
    if (tiers.empty()) return std::nullopt;
    return tiers;
  };
  source.refresh = [] { CashSignData::Instance().SendSignDataRequest(); };
  return source;
}

WithdrawWiring::~WithdrawWiring() {
  m_invite.Disconnect();
  m_hooks.RestoreAll();
}
