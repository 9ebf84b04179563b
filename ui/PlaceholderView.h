#pragma once
// A cash view whose activity has no view of its own yet: a panel with the
// view's title and a close button.

#include <string>

#include "ui/UIBaseView.h"

class PlaceholderView : public UIBaseView {
 public:
  static engine::GameObject& Build(engine::GameObject& parent, const std::string& templatePath);

  // A "callback" or "gameCallback" parameter runs when the view closes, so
  // whoever waits for the view goes on.
  void InitView(ENUM_VIEWS id, const ViewParams& dic) override;
  void CloseView() override;

 private:
  ViewParams::Action m_onClose;
};
