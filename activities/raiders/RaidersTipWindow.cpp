/*
 * Binds the description label of the tip window and fills it when the window opens.
 */
#include "activities/raiders/RaidersTipWindow.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"

void RaidersTipWindow::Awake() {
  ViewBinder bind(*this, m_missing);
  labDes = bind.Text("Des");
}

void RaidersTipWindow::ShowClose(CommonWindowManager& frame, bool shown) {
  if (auto* close = frame.GetGameObject().Find("Panel/Close")) close->SetActive(shown);
}

// The button text and the action are ignored, so an action passed here never runs.
void RaidersTipWindow::Open(const std::string& des, const std::string&, std::function<void()>) {
  if (labDes) labDes->SetText(des);
}
