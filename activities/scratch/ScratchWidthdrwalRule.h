#pragma once
// The rules of the scratch cash and its rankings (view 48), a static page.

#include "ui/UIBaseView.h"

namespace engine {
class GameObject;
}

class ScratchWidthdrwalRule : public UIBaseView {
 public:
  static engine::GameObject& Build(engine::GameObject& parent);
  static void RegisterBuilder();
};
