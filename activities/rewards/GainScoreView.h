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
  static engine::GameObject& Build(engine::GameObject& parent);
  static void RegisterBuilder();

  void InitView(ENUM_VIEWS id, const ViewParams& dic) override;
  void CloseClick();

  engine::Text* labFirst = nullptr;
  engine::Text* labSecond = nullptr;
};
