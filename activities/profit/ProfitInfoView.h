#pragma once
// Views 27, 28, 34 and 36: the pages that explain earnings, dragons, friends
// and cash-outs. One layout (Prefabs/ProfitInfoView) under each id's template.

#include "ui/UIBaseView.h"

namespace engine {
class Text;
}  // namespace engine

class ProfitInfoView : public UIBaseView {
 public:
  void Awake() override;
  void InitView(ENUM_VIEWS id) override;

  engine::Text* labText = nullptr;
};
