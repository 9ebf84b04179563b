/*
 * Chains two asynchronous steps, the device sign-in and the server's bind request, and turns their
 * outcomes into localised notices. Bind first checks that both can be tried; the sign-in callback
 * then sends the account, and the union id is stored only in the reply to that request.
 */
#include "ads/wechat/WechatBinding.h"

#include <memory>
#include <utility>

#include "ads/wechat/IWechatSdk.h"
#include "config/LocalizeUtil.h"
#include "core/Log.h"
#include "net/RedPacketData.h"

WechatBinding::WechatBinding(IWechatSdk& sdk, wsnet::RedPacketData& client, Notice notice)
    : m_sdk(sdk), m_client(client), m_notice(std::move(notice)), m_alive(std::make_shared<bool>(true)) {}

WechatBinding::~WechatBinding() = default;

void WechatBinding::Show(const std::string& key) const {
  if (m_notice) m_notice(LocalizeUtil::GetText(key));
}

void WechatBinding::Bind() {
  if (m_signingIn) return;
  if (!m_sdk.IsInstalled()) return Show("wechat_not_installed");
  if (!m_client.IsLogin() || m_client.BanSendHttp()) return Show("wechat_bind_offline");
  // Set before Authorize, because a Busy failure can come back within that call and has to find
  // the flag set to clear it.
  m_signingIn = true;
  // The callbacks keep only a weak reference, which expires with this object, and each tests it
  // before touching a member.
  std::weak_ptr<bool> alive = m_alive;
  IWechatSdk::Callbacks callbacks;
  callbacks.signedIn = [this, alive](const WechatAccount& account) {
    if (alive.expired()) return;
    m_signingIn = false;
    if (account.unionId.empty()) {
      wslog::Warning("[WechatBinding] WeChat gave no union id; nothing is bound.");
      return Show("wechat_signin_failed");
    }
    const std::string unionId = account.unionId;
    m_client.SendWechatBindRequest(account.unionId, account.nickname, account.headImgUrl, account.openId,
                                   [this, alive, unionId] {
                                     if (alive.expired()) return;
                                     m_bound = unionId;
                                     m_client.unionId = unionId;
                                     Show("wechat_bind_done");
                                   });
  };
  callbacks.failed = [this, alive](IWechatSdk::Failure failure) {
    if (alive.expired()) return;
    m_signingIn = false;
    if (failure == IWechatSdk::Failure::Busy) return;  // another sign-in is open and goes on
    Show(failure == IWechatSdk::Failure::NotInstalled ? "wechat_not_installed" : "wechat_signin_cancelled");
  };
  m_sdk.Authorize(std::move(callbacks));
}
