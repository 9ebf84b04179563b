#pragma once
// The rule sheet (view 13) of the wheel, the quiz and the treasure lottery.
// The wheel's rule lists its six prizes; below it the sheet lists the
// chance of each prize as the server publishes it. Laid out by its template
// (Prefabs/WheelRuleTipManager).

#include <string>

#include "ui/UIBaseView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class WheelRuleTipManager : public UIBaseView {
 public:
  // The component's type name in templates, and the view's template.
  static void Register();
  // The body as shown: every "\n" pair a line break, every space an ideographic space.
  [[nodiscard]] static std::string Shown(const std::string& rule);

  void Awake() override;
  void InitView(ENUM_VIEWS id) override;
  void InitView(ENUM_VIEWS id, const ViewParams& dic) override;
  void UpdateText(const std::string& rule);
  void UpdateDialRuleView();
  void UpdateQuizRuleView();
  void UpdateRaidersRuleView();

  engine::Text* labBody = nullptr;
  engine::Text* labButton = nullptr;
  engine::GameObject* content = nullptr;
};
