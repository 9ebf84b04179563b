#pragma once
// The rules of the scratch cash and its rankings (view 48), a static page
// laid out by its template (Prefabs/ScratchWidthdrwalRule).

#include "ui/UIBaseView.h"

namespace engine {
class Text;
}

class ScratchWidthdrwalRule : public UIBaseView {
 public:
  // The component's type name in templates, and the view's template.
  static void Register();

  void Awake() override;
  void InitView(ENUM_VIEWS id) override;

  engine::Text* labRules = nullptr;
};
