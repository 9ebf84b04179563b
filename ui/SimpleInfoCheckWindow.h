#pragma once
// The OK/cancel box (view 16). Parameters "yesCall" and "noCall". OK closes
// the box, then runs yesCall; cancel runs noCall, then closes.

#include "ui/UIBaseView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class SimpleInfoCheckWindow : public UIBaseView {
 public:
  void InitView(ENUM_VIEWS id, const ViewParams& dic) override;
  void InitView(ENUM_VIEWS id) override { InitView(id, ViewParams()); }
  void YesClick();
  void NoClick();
  // Binds the children of Prefabs/SimpleInfoCheckWindow.
  void Awake() override;

  engine::Text* labContent = nullptr;
  engine::Text* labYes = nullptr;
  engine::Text* labNo = nullptr;
  engine::Button* btnYes = nullptr;
  engine::Button* btnNo = nullptr;

 private:
  ViewParams::Action m_yes;
  ViewParams::Action m_no;
  bool m_bound = false;
};
