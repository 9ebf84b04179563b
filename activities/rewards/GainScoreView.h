#pragma once
// The points window (view 20): the points a score video paid and the
// player's total.

#include "ui/UIBaseView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class GainScoreView : public UIBaseView {
 public:
  static constexpr float kCountSeconds = 0.8f;  // the points count up this long

  void InitView(ENUM_VIEWS id, const ViewParams& dic) override;
  void CloseClick();
  // Binds the children of the view's template.
  void Awake() override;

  engine::Text* labFirst = nullptr;
  engine::Text* labSecond = nullptr;
  engine::GameObject* btnClose = nullptr;
  engine::GameObject* emblem = nullptr;  // the prize picture the coins burst from
};
