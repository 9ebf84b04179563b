#pragma once
// The invitation requests of the server client: invite data, the invited
// friends, binding an invite code and claiming commissions. Replies fill
// ShareData; errors go to the shared login restart; a refusal with a
// message ("fail" with "retMsg") is shown to the player.

#include <functional>
#include <string>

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

  // Where the commission tips go (the start-up queues them one per second).
  static inline std::function<void(const std::string& text)> showTip;
  // Called with the share link after each invite-data reply (the QR picture is prepared there).
  static inline std::function<void(const std::string& escapedLink)> prepareQr;
};
