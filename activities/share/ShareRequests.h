#pragma once
// The invitation requests of the server client: invite data, the invited
// friends, binding an invite code and claiming commissions. Replies fill
// ShareData; errors go to the shared login restart; a refusal with a
// message ("fail" with "retMsg") is shown to the player.

#include <functional>
#include <string>
#include <utility>

namespace wsnet {
class RedPacketData;
}

class ShareRequests {
 public:
  static void SendGetInviteRequest();
  static void SendGetInvitePrizeRequest();  // the invited friends ("getallsonsstate.php")
  // onBound(points gained) after a successful bind.
  static void SendBindInviteCodeRequest(const std::string& code, std::function<void(int)> onBound = {});
  static void SendClaimInvitePrizeRequest();

  using TextHook = std::function<void(const std::string&)>;
  // Where the commission tips go (queued one per second); returns the previous hook.
  static TextHook SetShowTip(TextHook hook) { return std::exchange(s_showTip, std::move(hook)); }
  // Called with the escaped share link after each invite-data reply (the QR picture is prepared there).
  static TextHook SetPrepareQr(TextHook hook) { return std::exchange(s_prepareQr, std::move(hook)); }

 private:
  static inline TextHook s_showTip, s_prepareQr;
};
