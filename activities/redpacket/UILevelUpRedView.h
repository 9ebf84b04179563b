#pragma once
// The level red packet (view 14): offered after every completed board and
// paid after a rewarded video, through the player event 100/2010 (the
// server pays its own prize). Opened again with "isAdFinish" true and
// "addScore" when the points arrive, to show the result.

#include "ui/UIBaseView.h"
#include "ui/kit/RewardVideo.h"
#include "ui/kit/TemplateWriter.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class UILevelUpRedView : public UIBaseView, public ITemplateComponent {
 public:
  static constexpr float kCloseDelay = 1.0f;
  static constexpr const char* kVideoName = "CrossBoss";

  static engine::GameObject& Build(engine::GameObject& parent);
  static void RegisterBuilder();

  void InitView(ENUM_VIEWS id) override;
  void InitView(ENUM_VIEWS id, const ViewParams& dic) override;
  void UpdateView(bool adFinish);
  void BtnCloseClick();
  void ShowReward();
  // The video's listener: pays (event 100/2010) when it completed; closes.
  void SendGetLevelPrizeRequest(bool completed);
  void ShowCloseButton();
  // The video offered again from the close tip, after the view has gone.
  static void OfferVideo();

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
  void Awake() override;
  void ReadFields(const engine::TemplateFields& fields) override;
  // Connects the buttons (once).
  void Bind();
  [[nodiscard]] std::string TemplateType() const override { return "UILevelUpRedView"; }
  [[nodiscard]] std::vector<std::pair<std::string, const engine::GameObject*>> TemplateRefs() const override;

 private:
  bool m_fromTemplate = false;
  bool m_bound = false;
  void Open(ENUM_VIEWS id);

  RewardVideo::Token m_alive = RewardVideo::NewToken();
};
