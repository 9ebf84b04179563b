/*
 * Two child windows that bind their controls once in Awake and get their texts and button action
 * with each Open.
 */
#include "activities/wheel/WheelWindows.h"

#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"

void WheelGetRewardWindow::Awake() {
  ViewBinder bind(*this, m_missing);
  labAmount = bind.Text("Amount");
  // The action is looked up at the click, so the latest Open decides. This button closes nothing
  // itself; that is left to the action.
  button = bind.Click("Button", [this] {
    if (m_action) m_action();
  });
  labButton = bind.Text("Button/Label");
}

void WheelGetRewardWindow::Open(const std::string& des, const std::string& btnString, std::function<void()> action) {
  if (labAmount) labAmount->SetText(des);
  if (labButton) labButton->SetText(btnString);
  m_action = std::move(action);
}

void WheelWatchAdTipWindow::Awake() {
  ViewBinder bind(*this, m_missing);
  frame = bind.Get<CommonWindowManager>("../..");
  labDes = bind.Text("Des");
  videoButton = bind.Click("VideoButton", [this] {
    // The frame closes before the action runs, so a window the action opens in the same frame is
    // not closed again.
    if (frame) frame->Close();
    if (m_action) m_action();
  });
  labButton = bind.Text("VideoButton/Label");
  // Cancelling closes the frame without running the action.
  cancelButton = bind.Click("CancelButton", [this] {
    if (frame) frame->Close();
  });
  if (engine::Text* cancel = bind.Text("CancelButton/Label")) cancel->SetText(LocalizeUtil::GetText("CancelStr"));
}

void WheelWatchAdTipWindow::Open(const std::string& des, const std::string& btnString,
                                 std::function<void()> action) {
  if (labDes) labDes->SetText(des);
  if (labButton) labButton->SetText(btnString);
  m_action = std::move(action);
}
