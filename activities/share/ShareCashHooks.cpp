/*
 * Passes the two invite-prize hooks on to ShareRequests and runs the one-second tick that shows
 * queued tips and refreshes the invitation data during a login.
 */
#include "activities/share/ShareCashHooks.h"

#include "activities/share/ShareRefresher.h"
#include "activities/share/ShareRequests.h"
#include "net/RedPacketData.h"
#include "ui/kit/MoneyPopTip.h"

void ShareCashHooks::SendGetInvitePrizeRequest() {
  ShareRequests::SendGetInvitePrizeRequest();
}

void ShareCashHooks::SendClaimInvitePrizeRequest() {
  ShareRequests::SendClaimInvitePrizeRequest();
}

void ShareRefresher::Start() {
  InvokeRepeating(1.0f, 1.0f, [this] { Tick(); });
}

void ShareRefresher::Tick() {
  // Comes before the login check, so queued tips are shown even while logged out.
  if (!m_tips.empty()) {
    MoneyPopTip::ShowAddMoney(m_tips.front());
    m_tips.pop_front();
  }
  wsnet::RedPacketData* client = wsnet::RedPacketData::Instance();
  if (!client || !client->IsLogin()) {
    // Forgetting the login makes the next one refresh at once instead of waiting out the 300 s.
    m_loggedIn = false;
    return;
  }
  // Each tick counts as one second, so this step must match the interval in Start.
  m_sinceRefresh += 1.0f;
  if (!m_loggedIn || m_sinceRefresh >= kRefreshSeconds) {
    m_loggedIn = true;
    m_sinceRefresh = 0;
    ShareRequests::SendGetInviteRequest();
    ShareRequests::SendGetInvitePrizeRequest();
  }
}
