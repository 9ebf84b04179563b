#pragma once
// View 31: what a compounding or a spin gained: a piece, the dragon or the
// wheel's prize (Prefabs/ProfitGain).

#include "ui/UIBaseView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ProfitGainView : public UIBaseView {
 public:
  void Awake() override;
  void InitView(ENUM_VIEWS id, const ViewParams& params) override;

  engine::GameObject* picture = nullptr;
  engine::Text* pictureText = nullptr;
  engine::Text* gainTitle = nullptr;
  engine::Text* timeText = nullptr;
};
