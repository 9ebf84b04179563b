#pragma once
// Binds the player's WeChat account to its game account, as a phone does:
// the WeChat sign-in yields the account, the server client's bind request
// sends it, and once the server has bound it the client keeps the union id
// (what the cash-outs check). Every outcome is shown to the player.

#include <functional>
#include <memory>
#include <string>

class IWechatSdk;
namespace wsnet {
class RedPacketData;
}

class WechatBinding {
 public:
  // How an outcome is shown (a floating tip in the game); the text is already localised.
  using Notice = std::function<void(const std::string& text)>;

  WechatBinding(IWechatSdk& sdk, wsnet::RedPacketData& client, Notice notice);
  ~WechatBinding();
  WechatBinding(const WechatBinding&) = delete;
  WechatBinding& operator=(const WechatBinding&) = delete;

  // Starts the sign-in; a second call while the sign-in is open does nothing.
  void Bind();
  // The union id the server bound in this run, empty before.
  [[nodiscard]] const std::string& BoundUnionId() const { return m_bound; }
  [[nodiscard]] bool SigningIn() const { return m_signingIn; }

 private:
  void Show(const std::string& key) const;

  IWechatSdk& m_sdk;
  wsnet::RedPacketData& m_client;
  Notice m_notice;
  std::string m_bound;
  bool m_signingIn = false;
  std::shared_ptr<bool> m_alive;  // answers that arrive after this object went do nothing
};
