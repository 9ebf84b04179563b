#include "app/wiring/WechatWiring.h"

#include "activities/redpacket/UIRedGuide.h"
#include "ads/wechat/StandinWechat.h"
#include "ads/wechat/WechatBinding.h"
#include "ads/wechat/WechatSignInView.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "net/RedPacketData.h"
#include "ui/kit/MoneyPopTip.h"

WechatWiring::WechatWiring(const AppServices& services) {
  if (services.client == nullptr) {
    wslog::Warning("[WechatWiring] No server client; WeChat binding is not offered.");
    return;
  }
  m_sdk = std::make_unique<StandinWechat>(
      StandinWechatSettings::FromJson(services.config.Section("wechat"), services.client->GetDeviceID()));
  // The page belongs to the scene; m_page is a plain pointer that the destructor uses to remove
  // it.
  m_page = WechatSignInView::Build(services.engine.Root(), *m_sdk);
  m_binding = std::make_unique<WechatBinding>(*m_sdk, *services.client, [](const std::string& text) {
    // A tip that cannot be shown is logged, so its text is not lost.
    if (MoneyPopTip::ShowAddMoney(text) == nullptr) wslog::Warning("[WechatWiring] Not shown: ", text);
  });
  m_hooks.Set(&UIRedGuide::SetBindAction,
              std::function<void()>([binding = m_binding.get()] { binding->Bind(); }));
}

WechatWiring::~WechatWiring() {
  m_hooks.RestoreAll();
  m_binding.reset();
  if (m_page != nullptr) {
    m_page->Detach();
    m_page->GetGameObject().Destroy();
  }
  m_page = nullptr;
  m_sdk.reset();
}

nlohmann::json WechatWiring::State() const {
  if (!m_sdk) return {{"offered", false}};
  return {{"offered", true},
          {"installed", m_sdk->IsInstalled()},
          {"page", m_page != nullptr && m_page->PageShown()},
          {"signingIn", m_binding && m_binding->SigningIn()},
          {"boundUnionId", m_binding ? m_binding->BoundUnionId() : ""}};
}
