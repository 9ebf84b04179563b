#pragma once
// WeChat sign-in: the stand-in for the WeChat app (its settings in the
// "wechat" section), its sign-in page on top of every screen, and the
// binding that the binding guide's button starts. Not offered without the
// server client.

#include <memory>
#include <nlohmann/json.hpp>

#include "app/wiring/AppServices.h"
#include "engine/core/ScopedHook.h"

class StandinWechat;
class WechatBinding;
class WechatSignInView;

class WechatWiring {
 public:
  explicit WechatWiring(const AppServices& services);
  ~WechatWiring();
  WechatWiring(const WechatWiring&) = delete;
  WechatWiring& operator=(const WechatWiring&) = delete;

  // The sign-in page and what was bound (automation).
  [[nodiscard]] nlohmann::json State() const;

 private:
  std::unique_ptr<StandinWechat> m_sdk;
  std::unique_ptr<WechatBinding> m_binding;
  WechatSignInView* m_page = nullptr;
  engine::ScopedHooks m_hooks;  // last member: restored first
};
