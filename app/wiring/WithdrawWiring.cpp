/*
 * Supplies the withdrawal views with what they take from other modules: the invite code, the quick
 * tiers and a way to refresh them. The views pull these through hooks when they need them, while a
 * changed invite code is pushed to them by forwarding the invitation event. The hub's entry on the
 * red-packet panel is optional: without the panel a warning is logged and the rest is still set
 * up.
 */
#include "app/wiring/WithdrawWiring.h"

#include "activities/share/ShareData.h"
#include "activities/sign/CashSignData.h"
#include "activities/redpacket/ButtonRedPacket.h"
#include "activities/withdraw/WithdrawViews.h"
#include "config/LocalizeUtil.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ViewContoller.h"

namespace {

// The cash hub's entry: a small button in the corner of the red-packet panel's money box.
void AddHubEntry(engine::Engine& engine) {
  (void)engine;
  // Named as the hub's own title.
  ButtonRedPacket* panel = ButtonRedPacket::instance();
  // A missing panel and a refused entry both give null and lead to the same warning.
  engine::Button* entry =
      panel ? panel->AddEntry("HubSlot", "btnHub",
                              LocalizeUtil::GetDescByID(static_cast<int>(ENUM_VIEWS::MAIN_SHOP_CITY)))
            : nullptr;
  if (entry == nullptr) {
    wslog::Warning("[WithdrawWiring] No red-packet panel; the cash hub has no entry.");
    return;
  }
  entry->onClick.ConnectForever([] {
    if (ViewContoller* views = ViewContoller::instance()) views->OpenShopCityView();
  });
}

}  // namespace

WithdrawWiring::WithdrawWiring(const AppServices& services) {
  WithdrawViews::RegisterBuilders();
  AddHubEntry(services.engine);
  m_hooks.Set(&WithdrawViews::SetInviteCode,
              std::function<std::string()>([] { return ShareData::InviteCode(); }));
  m_hooks.Set(&WithdrawViews::SetQuickSource, QuickSource());
  // Connected after the invite-code hook is set, so a view that reacts to the event can already
  // read the code.
  m_invite = ShareData::ViewRefresh.Connect([] { WithdrawViews::inviteChanged.Invoke(); });
}

QuickWithdrawSource WithdrawWiring::QuickSource() {
  QuickWithdrawSource source;
  // Builds the list anew on each call from the cash sign-in tasks, in the order of the ids below.
  // A task that is not loaded is skipped: if just the second id has data, with 7 of 7 sign-ins and
  // status 2, the result is one tier that may be cashed out; with status 1 the same tier is listed
  // but not open.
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
    // No value tells the caller that no task data is there, so it need not handle an empty list.
    if (tiers.empty()) return std::nullopt;
    return tiers;
  };
  // Sends the request and returns nothing; the new figures show up in a later call of tiers.
  source.refresh = [] { CashSignData::Instance().SendSignDataRequest(); };
  return source;
}

WithdrawWiring::~WithdrawWiring() {
  // The event is cut off first, so a refresh during teardown cannot reach the views after their
  // hooks are taken back.
  m_invite.Disconnect();
  m_hooks.RestoreAll();
}
