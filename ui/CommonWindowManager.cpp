#include "ui/CommonWindowManager.h"

#include "config/SoundManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"

void SimpleTipWindow::Open(const std::string& des, const std::string& btnString,
                           std::function<void()> action) {
  if (labDes) labDes->SetText(des);
  if (labButton) labButton->SetText(btnString);
  m_action = std::move(action);
  if (button && !m_bound) {
    m_bound = true;
    button->onClick.ConnectForever([this] { Click(); });
  }
}

void SimpleTipWindow::Click() {
  if (m_action) m_action();
}

void OkDialog::Ok() {
  auto action = okAction;
  GetGameObject().Destroy();
  if (action) action();
}

CommonWindowManager& CommonWindowManager::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "CommonWindow");
  uikit::Dim(root);
  engine::GameObject& panel = uikit::Panel(root, "Panel", {620, 460});
  auto& manager = root.AddComponent<CommonWindowManager>();
  manager.labTitle = &uikit::Label(panel, "Title", "", 40, {520, 60}, {0, 170}, uikit::kInk, true);
  uikit::CloseButton(panel).onClick.ConnectForever([&manager] {
    SoundManager::SoundUIQuit();
    manager.Close();
  });
  engine::GameObject& child = uikit::Stretched(panel, "SimpleTipWindow");
  auto& tip = child.AddComponent<SimpleTipWindow>();
  tip.labDes = &uikit::Label(child, "Des", "", 30, {540, 200}, {0, 30});
  tip.button = &uikit::MakeButton(child, "Button", "", {260, 84}, {0, -165}, uikit::kGreen);
  tip.labButton = tip.button->GetGameObject().Find("Label")->GetComponent<engine::Text>();
  manager.windows.push_back(&tip);
  root.SetActive(false);
  return manager;
}

void CommonWindowManager::OpenWindow(int window, const std::string& title, const std::string& des,
                                     const std::string& btnString, std::function<void()> action) {
  if (window < 0 || window >= static_cast<int>(windows.size())) {
    wslog::Warning("[CommonWindowManager] No child window ", window);
    return;
  }
  GetGameObject().SetActive(true);
  if (labTitle) labTitle->SetText(title);
  for (std::size_t i = 0; i < windows.size(); ++i)
    windows[i]->GetGameObject().SetActive(static_cast<int>(i) == window);
  if (!action) action = [this] { Close(); };
  windows[static_cast<std::size_t>(window)]->Open(des, btnString, std::move(action));
}

void CommonWindowManager::Close() {
  GetGameObject().SetActive(false);
}
