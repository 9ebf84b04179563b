#include "activities/quiz/QuizSubmitWindow.h"

#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"

CommonWindowManager& QuizSubmitWindow::BuildFrame(engine::GameObject& parent) {
  CommonWindowManager& frame = CommonWindowManager::Build(parent);
  engine::GameObject& panel = *frame.GetGameObject().Find("Panel");
  engine::GameObject& child = uikit::Stretched(panel, "QuizSubmitWindow");
  auto& window = child.AddComponent<QuizSubmitWindow>();
  window.frame = &frame;
  window.labDes = &uikit::Label(child, "Des", "", 30, {540, 200}, {0, 30});
  window.labDes->SetWrap(true);
  window.button = &uikit::MakeButton(child, "Button", "", {240, 84}, {130, -165}, uikit::kGreen);
  window.labButton = window.button->GetGameObject().Find("Label")->GetComponent<engine::Text>();
  window.cancel = &uikit::MakeButton(child, "Cancel", "", {240, 84}, {-130, -165}, uikit::kMutedInk);
  window.labCancel = window.cancel->GetGameObject().Find("Label")->GetComponent<engine::Text>();
  window.button->onClick.ConnectForever([&window] {
    auto action = window.m_action;
    window.frame->Close();
    if (action) action();
  });
  window.cancel->onClick.ConnectForever([&window] { window.frame->Close(); });
  CommonWindowChild* tip = frame.windows.front();
  frame.windows = {tip, tip, &window, tip, tip};
  return frame;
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
