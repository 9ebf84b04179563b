/*
 * Joins the sharing code to the QR util, the scene and the server client through hooks. A link
 * goes to the QR util and a tip text to the refresher component. With a client present, a wrapper
 * around its cash service is attached, and the wrapped service is put back on teardown.
 */
#include "app/wiring/ShareWiring.h"

#include "activities/share/CreateQRUtil.h"
#include "activities/share/ShareCashHooks.h"
#include "activities/share/ShareRefresher.h"
#include "activities/share/ShareRequests.h"
#include "activities/share/ShareViews.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "net/RedPacketData.h"

ShareWiring::ShareWiring(const AppServices& services) {
  ShareViews::RegisterBuilders();
  m_hooks.Set(&ShareViews::SetDataFolder, services.DataDir());
  m_qr = std::make_unique<CreateQRUtil>(services.engine);
  m_hooks.Set(&ShareRequests::SetPrepareQr, ShareRequests::TextHook([](const std::string& link) {
    if (auto* qr = CreateQRUtil::Instance()) qr->InitWWWQR(link);
  }));

  // The refresher belongs to the scene; the tips go to it while it lives.
  engine::GameObject& object = services.engine.Root().AddChild("ShareRefresher");
  // The tip hook keeps this raw pointer, so the hook and the object are both undone through
  // m_hooks.
  auto* refresher = &object.AddComponent<ShareRefresher>();
  m_hooks.Set(&ShareRequests::SetShowTip,
              ShareRequests::TextHook([refresher](const std::string& text) { refresher->Tip(text); }));
  m_hooks.Undo([&object] { object.Destroy(); });

  if (wsnet::RedPacketData* client = services.client) {
    m_cashHooks = std::make_unique<ShareCashHooks>(client->Cash());
    wsnet::RedPacketServices attach;
    attach.cash = m_cashHooks.get();
    client->AttachServices(attach);
    // The client may be gone by then, so its address is compared with the current instance before
    // it is used.
    m_hooks.Undo([client, &cash = m_cashHooks->Inner()] {
      if (wsnet::RedPacketData::Instance() != client) return;
      wsnet::RedPacketServices previous;
      previous.cash = &cash;
      client->AttachServices(previous);
    });
  }
}

ShareWiring::~ShareWiring() {
  // Has to run while m_cashHooks exists: the client points at it until the undo step attaches the
  // inner service again.
  m_hooks.RestoreAll();
}
