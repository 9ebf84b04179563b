#pragma once
// The account-binding guide (view 11) and the red-packet rules (view 8):
// two plain pages.

#include "ui/UIBaseView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class UIRedGuide : public UIBaseView {
 public:
  static engine::GameObject& Build(engine::GameObject& parent);
  static void RegisterBuilder();

  void InitView(ENUM_VIEWS id) override;
  // Closes the guide once the account is bound; binding itself happens at launch.
  void OnBtnBindEvent();

  engine::Text* labText = nullptr;
};

class UIRedRule : public UIBaseView {
 public:
  static engine::GameObject& Build(engine::GameObject& parent);
  static void RegisterBuilder();

  engine::Text* labText = nullptr;
};
