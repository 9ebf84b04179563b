#pragma once
// The account-binding guide (view 11) and the red-packet rules (view 8):
// two plain pages.

#include <functional>
#include <utility>

#include "ui/UIBaseView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class UIRedGuide : public UIBaseView {
 public:
  void InitView(ENUM_VIEWS id) override;
  // Closes the guide once the account is bound; otherwise starts the binding
  // (the WeChat sign-in), or says that this device cannot bind.
  void OnBtnBindEvent();
  // What the bind button starts; returns the previous action.
  static std::function<void()> SetBindAction(std::function<void()> action) {
    return std::exchange(s_bindAction, std::move(action));
  }
  // Binds the template's children (Prefabs/UIRedGuide).
  void Awake() override;

  engine::Text* labText = nullptr;
  engine::GameObject* btnBind = nullptr;
  engine::GameObject* btnClose = nullptr;

 private:
  inline static std::function<void()> s_bindAction;
};

class UIRedRule : public UIBaseView {
 public:
  void InitView(ENUM_VIEWS id) override;
  // Binds the template's children (Prefabs/UIRedRule).
  void Awake() override;

  engine::Text* labText = nullptr;
  engine::GameObject* btnClose = nullptr;
};
