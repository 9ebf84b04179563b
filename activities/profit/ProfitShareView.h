#pragma once
// View 29: the share text with the player's link and invite code
// (Prefabs/ProfitShare).

#include "ui/UIBaseView.h"

namespace engine {
class Text;
}  // namespace engine

class ProfitShareView : public UIBaseView {
 public:
  void Awake() override;
  void InitView(ENUM_VIEWS id) override;

  engine::Text* labText = nullptr;
};
