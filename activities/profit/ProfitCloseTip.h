#pragma once
// View 41: "close anyway?" before leaving the dividends. Its confirmation
// runs the caller's callback; dismissing only closes (Prefabs/ProfitCloseTip).

#include <functional>

#include "ui/UIBaseView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class ProfitCloseTip : public UIBaseView {
 public:
  void Awake() override;
  void InitView(ENUM_VIEWS id, const ViewParams& params) override;
  void BtnOkClick();
  void BtnCloseClick();

  engine::Text* labText = nullptr;
  engine::Button* ok = nullptr;
  engine::Button* close = nullptr;

 private:
  std::function<void()> m_callback;
};
