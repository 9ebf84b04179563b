#pragma once
// A badge that offers points for a video for 15 s each time it is shown:
// a share of the score-video task's prize (80 % to 100 %), paid through the
// ad facade's watched-video report, then shown in the points window.

#include "engine/scene/Behaviour.h"
#include "ui/kit/RewardVideo.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class ScoreVideoButton : public engine::Behaviour {
 public:
  static constexpr int kTaskId = 52004;
  static constexpr int kSteps = 15;  // one per second

  // Makes `badge` (a button with a text child for the points) this badge.
  static ScoreVideoButton& Attach(engine::GameObject& badge);

  engine::Text* value = nullptr;
  engine::Image* pro = nullptr;  // radial fill
  int score = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Click();
  void OnRewardedAdCompleted(bool completed);
  [[nodiscard]] int StepsLeft() const { return m_left; }

 private:
  void Tick();

  int m_left = 0;
  RewardVideo::Token m_alive = RewardVideo::NewToken();
};
