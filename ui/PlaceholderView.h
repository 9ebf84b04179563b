#pragma once
// A cash view whose activity has no view of its own yet: a panel with the
// view's title and a close button.

#include <string>

#include "ui/UIBaseView.h"

class PlaceholderView : public UIBaseView {
 public:
  static engine::GameObject& Build(engine::GameObject& parent, const std::string& templatePath);
};
