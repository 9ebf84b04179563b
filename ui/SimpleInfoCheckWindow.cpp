/*
 * Fills a two-button question box with localized texts and passes the answer to the action given
 * for it. InitView may run again on the same box: it replaces texts and actions but leaves the
 * button connections alone.
 */
#include "ui/SimpleInfoCheckWindow.h"

#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

void SimpleInfoCheckWindow::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/Title");
  labContent = bind.Text("Panel/Content");
  btnYes = bind.Get<engine::Button>("Panel/Ok");
  btnNo = bind.Get<engine::Button>("Panel/Cancel");
  labYes = bind.Text("Panel/Ok/Label");
  labNo = bind.Text("Panel/Cancel/Label");
}

void SimpleInfoCheckWindow::InitView(ENUM_VIEWS id, const ViewParams& dic) {
  InitTitle(id);
  m_yes = dic.GetAction("yesCall");
  m_no = dic.GetAction("noCall");
  if (labNo) labNo->SetText(LocalizeUtil::GetText("CancelStr"));
  if (labYes) labYes->SetText(LocalizeUtil::GetText("ContinueLottery"));
  // Has to follow InitTitle, which writes the view's own description into the same label.
  if (labTitle) labTitle->SetText(LocalizeUtil::GetText("FriendTip"));
  if (labContent) labContent->SetText(LocalizeUtil::GetText("LotteryCondition"));
  // A second connection would run the handler twice for one click.
  if (!m_bound) {
    m_bound = true;
    if (btnYes) btnYes->onClick.ConnectForever([this] { YesClick(); });
    if (btnNo) btnNo->onClick.ConnectForever([this] { NoClick(); });
  }
}

void SimpleInfoCheckWindow::YesClick() {
  // The copy outlives the view, whose members may go with the closing.
  auto yes = m_yes;
  CloseView();
  if (yes) yes();
}

void SimpleInfoCheckWindow::NoClick() {
  auto no = m_no;
  if (no) no();
  CloseView();
}
