/*
 * Shows one of several child windows inside a shared frame and routes its button to an action
 * supplied by the caller. Create loads the template, Awake collects the child windows and hides
 * the frame, and OpenWindow then picks a child by index and hands it the texts and the action. The
 * action is kept by the child until its button is clicked or the next Open replaces it.
 */
#include "ui/CommonWindowManager.h"

#include "config/SoundManager.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

void SimpleTipWindow::Open(const std::string& des, const std::string& btnString,
                           std::function<void()> action) {
  if (labDes) labDes->SetText(des);
  if (labButton) labButton->SetText(btnString);
  m_action = std::move(action);
  // Open can run many times on the same window, but the click is connected just once; a second
  // connection would run the action twice. Click reads m_action when it fires, so the latest
  // action is the one that runs.
  if (button && !m_bound) {
    m_bound = true;
    button->onClick.ConnectForever([this] { Click(); });
  }
}

void SimpleTipWindow::Click() {
  if (m_action) m_action();
}

void OkDialog::Ok() {
  // The action is copied out first, so that it can run after the dialog has been destroyed.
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

void CommonWindowManager::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/Title");
  bind.Click("Panel/Close", [this] {
    SoundManager::SoundUIQuit();
    Close();
  });
  windows.clear();
  // Child order in the template sets the indices used by OpenWindow. A child without a
  // CommonWindowChild is skipped and takes no index.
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
  // Checked before anything is shown, so a bad index leaves the frame as it was. With two windows,
  // 0 and 1 pass.
  if (window < 0 || window >= static_cast<int>(windows.size())) {
    wslog::Warning("[CommonWindowManager] No child window ", window);
    return;
  }
  GetGameObject().SetActive(true);
  if (labTitle) labTitle->SetText(title);
  for (std::size_t i = 0; i < windows.size(); ++i)
    windows[i]->GetGameObject().SetActive(static_cast<int>(i) == window);
  // Closing is only the default: an action passed in replaces it, and must close the frame itself
  // if that is wanted.
  if (!action) action = [this] { Close(); };
  windows[static_cast<std::size_t>(window)]->Open(des, btnString, std::move(action));
}

void CommonWindowManager::Close() {
  GetGameObject().SetActive(false);
}
