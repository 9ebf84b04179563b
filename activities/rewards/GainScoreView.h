#pragma once
// The points window (view 20): the points a score video paid and the
// player's total.

#include "ui/UIBaseView.h"
#include "ui/kit/TemplateWriter.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class GainScoreView : public UIBaseView, public ITemplateComponent {
 public:
  static engine::GameObject& Build(engine::GameObject& parent);
  static void RegisterBuilder();

  void InitView(ENUM_VIEWS id, const ViewParams& dic) override;
  void CloseClick();
  [[nodiscard]] std::string TemplateType() const override { return "GainScoreView"; }
  [[nodiscard]] std::vector<std::pair<std::string, const engine::GameObject*>> TemplateRefs() const override;
  void Awake() override;
  void ReadFields(const engine::TemplateFields& fields) override;
  // Connects the buttons (once).
  void Bind();

  engine::Text* labFirst = nullptr;
  engine::Text* labSecond = nullptr;
  engine::GameObject* btnClose = nullptr;

 private:
  bool m_fromTemplate = false;
  bool m_bound = false;
};
