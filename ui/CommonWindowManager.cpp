#include "ui/CommonWindowManager.h"

#include "config/SoundManager.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/Engine.h"
#include "engine/templates/TemplateLoader.h"
#include "ui/UiKit.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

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

CommonWindowManager* CommonWindowManager::Create(engine::GameObject& parent) {
  engine::GameObject* object = ViewContoller::InstantiateTemplate(kTemplatePath, parent);
  CommonWindowManager* manager = object ? object->GetComponent<CommonWindowManager>() : nullptr;
  if (manager == nullptr) {
    wslog::Error("[CommonWindowManager] No common window: ", kTemplatePath, " does not load.");
    if (object) object->Destroy();
    return nullptr;
  }
  return manager;
}

CommonWindowManager& CommonWindowManager::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "CommonWindow");
  uikit::Dim(root);
  engine::GameObject& panel = uikit::Panel(root, "Panel", {620, 460});
  engine::GameObject& title = uikit::Label(panel, "Title", "", 40, {520, 60}, {0, 170}, uikit::kInk, true).GetGameObject();
  engine::Button& close = uikit::CloseButton(panel);
  engine::GameObject& child = uikit::Stretched(panel, "SimpleTipWindow");
  uikit::Label(child, "Des", "", 30, {540, 200}, {0, 30});
  uikit::MakeButton(child, "Button", "", {260, 84}, {0, -165}, uikit::kGreen);
  child.AddComponent<SimpleTipWindow>();
  auto& manager = root.AddComponent<CommonWindowManager>();
  // Bound here as well as on joining the scene: the caller adds to it first,
  // and a frame made inside the scene binds before this point.
  if (manager.labTitle == nullptr) {
    manager.labTitle = title.GetComponent<engine::Text>();
    close.onClick.ConnectForever([&manager] {
      SoundManager::SoundUIQuit();
      manager.Close();
    });
  }
  if (manager.windows.empty()) manager.windows.push_back(child.GetComponent<SimpleTipWindow>());
  root.SetActive(false);
  return manager;
}

void CommonWindowManager::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/Title");
  bind.Click("Panel/Close", [this] {
    SoundManager::SoundUIQuit();
    Close();
  });
  windows.clear();
  if (engine::GameObject* panel = bind.Object("Panel"))
    for (std::size_t i = 0; i < panel->ChildCount(); ++i)
      if (auto* child = panel->GetChild(i).GetComponent<CommonWindowChild>()) windows.push_back(child);
  GetGameObject().SetActive(false);
}

void SimpleTipWindow::Awake() {
  ViewBinder bind(*this, m_missing);
  labDes = bind.Text("Des");
  button = bind.Get<engine::Button>("Button");
  labButton = bind.Text("Button/Label");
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
