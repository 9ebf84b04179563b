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
  void InitView(ENUM_VIEWS id) override;
  // Closes the guide once the account is bound; binding itself happens at launch.
  void OnBtnBindEvent();
  // Binds the template's children (Prefabs/UIRedGuide).
  void Awake() override;

  engine::Text* labText = nullptr;
  engine::GameObject* btnBind = nullptr;
  engine::GameObject* btnClose = nullptr;
};

class UIRedRule : public UIBaseView {
 public:
  void InitView(ENUM_VIEWS id) override;
  // Binds the template's children (Prefabs/UIRedRule).
  void Awake() override;

  engine::Text* labText = nullptr;
  engine::GameObject* btnClose = nullptr;
};
