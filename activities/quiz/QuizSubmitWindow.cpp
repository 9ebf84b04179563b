#include "activities/quiz/QuizSubmitWindow.h"

#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"

void QuizSubmitWindow::Awake() {
  ViewBinder bind(*this, m_missing);
  frame = bind.Get<CommonWindowManager>("../..");
  labDes = bind.Text("Des");
  button = bind.Click("Button", [this] {
    auto action = m_action;
    if (frame) frame->Close();
    if (action) action();
  });
  labButton = bind.Text("Button/Label");
  cancel = bind.Click("Cancel", [this] {
    if (frame) frame->Close();
  });
  labCancel = bind.Text("Cancel/Label");
}

void QuizSubmitWindow::ShowClose(CommonWindowManager& frame, bool shown) {
  if (auto* close = frame.GetGameObject().Find("Panel/Close")) close->SetActive(shown);
}

void QuizSubmitWindow::Open(const std::string& des, const std::string& btnString,
                            std::function<void()> action) {
  if (labDes) labDes->SetText(des);
  if (labButton) labButton->SetText(btnString);
  if (labCancel) labCancel->SetText(LocalizeUtil::GetText("quiz_cancel"));
  m_action = std::move(action);
}
