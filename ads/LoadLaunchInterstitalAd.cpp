/*
 * Gets the player from the launch scene into the game scene. Every route ends in LoadGameScene,
 * where m_loaded lets the loader run once until UpdateLogin clears it. Start goes there directly;
 * UpdateLogin goes through the login and WeChat checks first.
 */
#include "ads/LoadLaunchInterstitalAd.h"

#include "core/Log.h"
#include "engine/scene/GameObject.h"

void LoadLaunchInterstitalAd::ListenToSplash(engine::Event<>& splashClose) {
  m_splash = splashClose.Connect([this] { LoadGameScene(); });
}

void LoadLaunchInterstitalAd::Start() {
  if (wechatPanel) wechatPanel->SetActive(false);
  loginAttempts = 0;
  LoadGameScene();
}

void LoadLaunchInterstitalAd::LoadGameScene() {
  // Drops both event connections, since either event would only ask for the same load again.
  m_splash.Disconnect();
  m_bind.Disconnect();
  if (m_loaded) return;
  m_loaded = true;
  if (loadGameScene) loadGameScene();
}

void LoadLaunchInterstitalAd::UpdateLogin() {
  m_loaded = false;
  loginAttempts = 0;
  TryLogin();
}

void LoadLaunchInterstitalAd::TryLogin() {
  // An unset callback counts as false, so without an entry callback the scene loads at once.
  auto call = [](const std::function<bool()>& f) { return f && f(); };
  const bool entry = call(session.entry);
  // Ten retries of 0.2 s wait about 2 seconds. If the player is still not logged in, the WeChat
  // check below fails too and the scene loads.
  if (entry && !call(session.loggedIn) && !call(session.banned) && loginAttempts < kMaxAttempts) {
    ++loginAttempts;
    Invoke(kAttemptSeconds, [this] { TryLogin(); });
    return;
  }
  // No scene load here: the panel stays up until a connected event, such as the WeChat binding,
  // calls LoadGameScene.
  if (entry && call(session.loggedIn) && !call(session.boundToWechat)) {
    Invoke(1.0f, [this] {
      if (wechatPanel) wechatPanel->SetActive(true);
    });
    return;
  }
  LoadGameScene();
}

void LoadLaunchInterstitalAd::WechatLoginCallBack(engine::Event<>& wechatBindSuccess) {
  m_bind = wechatBindSuccess.Connect([this] { LoadGameScene(); });
}
