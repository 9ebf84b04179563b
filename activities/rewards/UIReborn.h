#pragma once
// The revival window (view 22): the points the server granted when it reset
// the player's red-packet stage, and a video to go on.

#include "ui/UIBaseView.h"
#include "ui/kit/RewardVideo.h"
#include "ui/kit/TemplateWriter.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class UIReborn : public UIBaseView, public ITemplateComponent {
 public:
  static constexpr float kCloseDelay = 1.0f;

  static engine::GameObject& Build(engine::GameObject& parent);
  static void RegisterBuilder();

  void InitView(ENUM_VIEWS id, const ViewParams& dic) override;
  void ShowReward();
  [[nodiscard]] std::string TemplateType() const override { return "UIReborn"; }
  [[nodiscard]] std::vector<std::pair<std::string, const engine::GameObject*>> TemplateRefs() const override;
  void Awake() override;
  void ReadFields(const engine::TemplateFields& fields) override;
  // Connects the buttons (once).
  void Bind();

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
  bool m_fromTemplate = false;
  bool m_bound = false;
  RewardVideo::Token m_alive = RewardVideo::NewToken();
};
