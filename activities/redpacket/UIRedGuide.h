#pragma once
// The account-binding guide (view 11) and the red-packet rules (view 8):
// two plain pages.

#include "ui/UIBaseView.h"
#include "ui/kit/TemplateWriter.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class UIRedGuide : public UIBaseView, public ITemplateComponent {
 public:
  static engine::GameObject& Build(engine::GameObject& parent);
  static void RegisterBuilder();

  void InitView(ENUM_VIEWS id) override;
  // Closes the guide once the account is bound; binding itself happens at launch.
  void OnBtnBindEvent();
  [[nodiscard]] std::string TemplateType() const override { return "UIRedGuide"; }
  [[nodiscard]] std::vector<std::pair<std::string, const engine::GameObject*>> TemplateRefs() const override;
  void Awake() override;
  void ReadFields(const engine::TemplateFields& fields) override;
  // Connects the buttons (once).
  void Bind();

  engine::Text* labText = nullptr;
  engine::GameObject* btnBind = nullptr;
  engine::GameObject* btnClose = nullptr;

 private:
  bool m_fromTemplate = false;
  bool m_bound = false;
};

class UIRedRule : public UIBaseView, public ITemplateComponent {
 public:
  static engine::GameObject& Build(engine::GameObject& parent);
  static void RegisterBuilder();
  void InitView(ENUM_VIEWS id) override;
  [[nodiscard]] std::string TemplateType() const override { return "UIRedRule"; }
  [[nodiscard]] std::vector<std::pair<std::string, const engine::GameObject*>> TemplateRefs() const override;
  void Awake() override;
  void ReadFields(const engine::TemplateFields& fields) override;
  // Connects the buttons (once).
  void Bind();

  engine::Text* labText = nullptr;
  engine::GameObject* btnClose = nullptr;

 private:
  bool m_fromTemplate = false;
  bool m_bound = false;
};
