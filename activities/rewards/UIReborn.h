#pragma once
// The revival window (view 22): the points the server granted when it reset
// the player's red-packet stage, and a video to go on.

#include "ui/UIBaseView.h"
#include "ui/kit/RewardVideo.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class UIReborn : public UIBaseView {
 public:
  static constexpr float kCloseDelay = 1.0f;

  void InitView(ENUM_VIEWS id, const ViewParams& dic) override;
  void ShowReward();
  // Binds the children of the view's template.
  void Awake() override;

  int score = 0;
  engine::Text* _TextTitle = nullptr;
  engine::Text* _TextRed = nullptr;
  engine::Text* _TextCur = nullptr;
  engine::Text* _TextBtn = nullptr;
  engine::Text* _TextMoney = nullptr;
  engine::Text* _TextCurMoney = nullptr;
  engine::GameObject* CloseBtn = nullptr;
  engine::GameObject* btnReward = nullptr;

 private:
  RewardVideo::Token m_alive = RewardVideo::NewToken();
};
