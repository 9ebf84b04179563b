#pragma once
// The launch scene: hides the WeChat login panel and goes straight on to the
// game scene. The WeChat gate (UpdateLogin) is kept for builds that start it:
// while the entry is available and the player is not logged in yet it waits
// 0.2 s and tries again, at most 10 times, then loads the game scene.

#include <functional>

#include "core/Event.h"
#include "engine/scene/Behaviour.h"

class LoadLaunchInterstitalAd : public engine::Behaviour {
 public:
  struct Session {
    std::function<bool()> entry;     // red-packet entry available
    std::function<bool()> loggedIn;  // logged in
    std::function<bool()> banned;
    std::function<bool()> boundToWechat;
  };
  static constexpr int kMaxAttempts = 10;
  static constexpr float kAttemptSeconds = 0.2f;
  // Canvas scaling: match width when width/height exceeds this ratio.
  static constexpr float kWidthMatchRatio = 0.5633803f;
  [[nodiscard]] static bool MatchWidth(float width, float height) {
    return width / height > kWidthMatchRatio;
  }

  // What loads the game scene (scene 1).
  std::function<void()> loadGameScene;
  Session session;
  engine::GameObject* wechatPanel = nullptr;
  int loginAttempts = 0;

  void Start() override;
  void UpdateLogin();
  void WechatLoginCallBack(engine::Event<>& wechatBindSuccess);
  [[nodiscard]] bool SceneLoaded() const { return m_loaded; }
  // The ad facade's splash-closed event loads the game scene too.
  void ListenToSplash(engine::Event<>& splashClose);

 private:
  void LoadGameScene();
  void TryLogin();
  bool m_loaded = false;
  engine::ScopedConnection m_splash;
  engine::ScopedConnection m_bind;
};
