#include "activities/raiders/RaidersTipWindow.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"

CommonWindowManager& RaidersTipWindow::BuildFrame(engine::GameObject& parent) {
  CommonWindowManager& frame = CommonWindowManager::Build(parent);
  engine::GameObject& panel = *frame.GetGameObject().Find("Panel");
  engine::GameObject& child = uikit::Stretched(panel, "RaidersTipWindow");
  auto& tipWindow = child.AddComponent<RaidersTipWindow>();
  tipWindow.labDes = &uikit::Label(child, "Des", "", 30, {540, 220}, {0, 0});
  tipWindow.labDes->SetWrap(true);
  // The confirmation: a second simple tip whose button runs its action.
  engine::GameObject& confirmChild = uikit::Stretched(panel, "ConfirmWindow");
  auto& confirm = confirmChild.AddComponent<SimpleTipWindow>();
  confirm.labDes = &uikit::Label(confirmChild, "Des", "", 30, {540, 200}, {0, 30});
  confirm.labDes->SetWrap(true);
  confirm.button = &uikit::MakeButton(confirmChild, "Button", "", {260, 84}, {0, -165}, uikit::kGreen);
  confirm.labButton = confirm.button->GetGameObject().Find("Label")->GetComponent<engine::Text>();
  CommonWindowChild* tip = frame.windows.front();
  frame.windows = {tip, tip, &confirm, &tipWindow, tip};
  return frame;
}

void RaidersTipWindow::ShowClose(CommonWindowManager& frame, bool shown) {
  if (auto* close = frame.GetGameObject().Find("Panel/Close")) close->SetActive(shown);
}

void RaidersTipWindow::Open(const std::string& des, const std::string&, std::function<void()>) {
  if (labDes) labDes->SetText(des);
}
