#pragma once
// Invitations and sharing: registers the invitation views, makes the QR
// util, sends the invite data and the friend list after login and every
// 300 s, shows the commission tips one per second, and makes the server
// client's invite-prize and commission hooks send their requests.
// Installed after the red-packet entry.

#include <memory>

#include "app/wiring/AppServices.h"
#include "engine/core/ScopedHook.h"

class CreateQRUtil;
class ShareCashHooks;

class ShareWiring {
 public:
  explicit ShareWiring(const AppServices& services);
  ~ShareWiring();
  ShareWiring(const ShareWiring&) = delete;
  ShareWiring& operator=(const ShareWiring&) = delete;

 private:
  std::unique_ptr<CreateQRUtil> m_qr;
  std::unique_ptr<ShareCashHooks> m_cashHooks;
  engine::ScopedHooks m_hooks;  // last member: restored first
};
