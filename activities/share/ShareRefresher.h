#pragma once
// Sends the invite data and the friend list once the player is logged in
// and every 300 s after, and shows the queued commission tips one per second.

#include <deque>
#include <string>

#include "engine/scene/Behaviour.h"

class ShareRefresher final : public engine::Behaviour {
 public:
  static constexpr float kRefreshSeconds = 300.0f;
  void Start() override;
  void Tip(std::string text) { m_tips.push_back(std::move(text)); }

 private:
  void Tick();
  std::deque<std::string> m_tips;
  bool m_loggedIn = false;
  float m_sinceRefresh = 0;
};
