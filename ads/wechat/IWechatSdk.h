#pragma once
// WeChat sign-in on the device, as the game uses it: one authorisation at a
// time that yields the player's WeChat account (its union id above all),
// which the game then binds to its player on the economy server.

#include <functional>
#include <string>

struct WechatAccount {
  std::string unionId;
  std::string openId;
  std::string nickname;
  std::string headImgUrl;
};

class IWechatSdk {
 public:
  enum class Failure { NotInstalled, Cancelled, Busy };
  struct Callbacks {
    std::function<void(const WechatAccount&)> signedIn;
    std::function<void(Failure)> failed;
  };

  virtual ~IWechatSdk() = default;
  // WeChat can sign in on this device.
  [[nodiscard]] virtual bool IsInstalled() const = 0;
  // Asks the player to sign in; exactly one callback runs later, on the main
  // thread (Busy at once while another sign-in is open).
  virtual void Authorize(Callbacks callbacks) = 0;
};
