#pragma once
// Double or take (view 45): the prize of a scratch card, with a video that
// doubles points and firecrackers; cash is taken as it is. Closing claims
// the card (doubled only after a watched video) and closes the card view.
// Laid out by its template (Prefabs/VideoDoubleRewardView).

#include "ui/UIBaseView.h"
#include "ui/kit/RewardVideo.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class VideoDoubleRewardView : public UIBaseView {
 public:
  static constexpr const char* kVideoName = "GUAGUA_KA_DOUBLE";
  static constexpr float kClaimDelaySeconds = 1.0f;

  // The component's type name in templates, and the view's template.
  static void Register();

  void Awake() override;
  void InitView(ENUM_VIEWS id, const ViewParams& dic) override;
  void CloseView() override;
  void Update() override;
  void OnButton();

  engine::GameObject* light = nullptr;
  engine::GameObject* iconRedpack = nullptr;
  engine::GameObject* iconCash = nullptr;
  engine::GameObject* iconFirecracker = nullptr;
  engine::Text* labText1 = nullptr;
  engine::Text* labText2 = nullptr;
  engine::GameObject* btnAction = nullptr;
  engine::GameObject* videoMark = nullptr;  // on the button while it starts a video

 private:
  int m_resKey = 0, m_rewardNum = 0, m_scratchId = 0;
  int m_rate = 1;
  bool m_claimed = false;
  bool m_waitingVideo = false;
  RewardVideo::Token m_alive = RewardVideo::NewToken();
};
