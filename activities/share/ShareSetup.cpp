/*
 * Wires the invitation feature into a running engine and takes it out again. Install registers the
 * views, creates the QR helper and a scene object that ticks once a second, then wraps the
 * client's cash hooks in ShareCashHooks. The wrapper passes two of its calls to ShareRequests and
 * the rest to the hooks it wraps, which must therefore outlive it. The destructor undoes this
 * while the wrapper still exists.
 */
#include "activities/share/ShareSetup.h"

#include <deque>

#include "activities/rewards/MoneyPopTip.h"
#include "activities/share/CreateQRUtil.h"
#include "activities/share/ShareData.h"
#include "activities/share/ShareRequests.h"
#include "activities/share/ShareViews.h"
#include "engine/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "net/RedPacketData.h"
#include "ui/ViewContoller.h"

namespace {

// Sends the invitation data once logged in and every 300 s; shows queued tips one per second.
class ShareRefresher final : public engine::Behaviour {
 public:
  static constexpr float kRefreshSeconds = 300.0f;
  void Start() override {
    // Tick adds a fixed 1.0 to m_sinceRefresh, so this interval and that step must change
    // together.
    InvokeRepeating(1.0f, 1.0f, [this] { Tick(); });
  }
  void Tip(std::string text) { m_tips.push_back(std::move(text)); }

 private:
  void Tick() {
    // One tip leaves the queue per tick, so three tips take three ticks. This runs before the
    // login check, so tips still appear while logged out.
    if (!m_tips.empty()) {
      MoneyPopTip::ShowAddMoney(m_tips.front());
      m_tips.pop_front();
    }
    wsnet::RedPacketData* client = wsnet::RedPacketData::Instance();
    const bool login = client && client->IsLogin();
    if (!login) {
      m_loggedIn = false;
      return;
    }
    m_sinceRefresh += 1.0f;
    // A new login sends at once whatever the counter holds; after that, 300 ticks of 1.0 reach
    // kRefreshSeconds and send again.
    if (!m_loggedIn || m_sinceRefresh >= kRefreshSeconds) {
      m_loggedIn = true;
      m_sinceRefresh = 0;
      ShareRequests::SendGetInviteRequest();
      ShareRequests::SendGetInvitePrizeRequest();
    }
  }
  std::deque<std::string> m_tips;
  bool m_loggedIn = false;
  float m_sinceRefresh = 0;
};

}  // namespace

void ShareCashHooks::SendGetInvitePrizeRequest() {
  ShareRequests::SendGetInvitePrizeRequest();
}

void ShareCashHooks::SendClaimInvitePrizeRequest() {
  ShareRequests::SendClaimInvitePrizeRequest();
}

std::unique_ptr<ShareSetup> ShareSetup::Install(engine::Engine& engine, const std::string& dataFolder) {
  std::unique_ptr<ShareSetup> setup(new ShareSetup());
  ShareViews::RegisterBuilders();
  ShareViews::dataFolder = dataFolder;
  setup->m_qr = std::make_unique<CreateQRUtil>(engine);
  engine::GameObject& object = engine.Root().AddChild("ShareRefresher");
  auto& refresher = object.AddComponent<ShareRefresher>();
  setup->m_refresher = &object;
  ShareRequests::showTip = [&refresher](const std::string& text) { refresher.Tip(text); };
  ShareRequests::prepareQr = [](const std::string& link) {
    if (auto* qr = CreateQRUtil::Instance()) qr->InitWWWQR(link);
  };
  // Without a client no hooks are made, and the destructor then skips the restore because m_hooks
  // is null.
  if (wsnet::RedPacketData* client = wsnet::RedPacketData::Instance()) {
    setup->m_hooks = std::make_unique<ShareCashHooks>(client->Cash());
    wsnet::RedPacketServices attach;
    attach.cash = setup->m_hooks.get();
    client->AttachServices(attach);
  }
  return setup;
}

ShareSetup::~ShareSetup() {
  if (wsnet::RedPacketData* client = wsnet::RedPacketData::Instance(); client && m_hooks) {
    wsnet::RedPacketServices attach;
    attach.cash = &m_hooks->Inner();
    client->AttachServices(attach);
  }
  ShareRequests::showTip = nullptr;
  ShareRequests::prepareQr = nullptr;
  if (m_refresher) m_refresher->Destroy();
}
