#pragma once
// The level red packet (view 14): offered after every completed board and
// paid after a rewarded video, through the player event 100/2010 (the
// server pays its own prize). Opened again with "isAdFinish" true and
// "addScore" when the points arrive, to show the result.

#include "ui/UIBaseView.h"
#include "ui/kit/RewardVideo.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class UILevelUpRedView : public UIBaseView {
 public:
  static constexpr float kCloseDelay = 1.0f;
  static constexpr const char* kVideoName = "CrossBoss";

  void InitView(ENUM_VIEWS id) override;
  void InitView(ENUM_VIEWS id, const ViewParams& dic) override;
  void UpdateView(bool adFinish);
  void BtnCloseClick();
  void ShowReward();
  // The video's listener: pays (event 100/2010) when it completed; closes.
  void SendGetLevelPrizeRequest(bool completed);
  void ShowCloseButton();

  int _prizeID = -1;
  int _type = 0;
  bool flag = false;
  bool isAdFinish = false;
  int addScore = 0;
  static inline bool isViewClose = true;

  engine::Text* labRed = nullptr;
  engine::Text* labCurPoints = nullptr;
  engine::Text* labCurMoney = nullptr;
  engine::Text* labRedMoney = nullptr;
  engine::GameObject* btnVideo = nullptr;
  engine::Text* labVideo = nullptr;
  engine::GameObject* btnSure = nullptr;
  engine::Text* labSure = nullptr;
  engine::GameObject* btnClose = nullptr;

  void OnDestroy() override;
  // Binds the children of the view's template.
  void Awake() override;

 private:
  void Open(ENUM_VIEWS id);

  RewardVideo::Token m_alive = RewardVideo::NewToken();
};
