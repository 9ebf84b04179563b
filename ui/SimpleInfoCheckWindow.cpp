#include "ui/SimpleInfoCheckWindow.h"

#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"
#include "ui/ViewContoller.h"

engine::GameObject& SimpleInfoCheckWindow::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "SimpleInfoCheckWindow");
  uikit::Dim(root);
  engine::GameObject& panel = uikit::Panel(root, "Panel", {620, 460});
  auto& view = root.AddComponent<SimpleInfoCheckWindow>();
  view.labTitle = &uikit::Label(panel, "Title", "", 40, {540, 60}, {0, 170}, uikit::kInk, true);
  view.labContent = &uikit::Label(panel, "Content", "", 30, {540, 200}, {0, 30});
  view.btnNo = &uikit::MakeButton(panel, "Cancel", "", {240, 84}, {-135, -165}, uikit::kMutedInk);
  view.btnYes = &uikit::MakeButton(panel, "Ok", "", {240, 84}, {135, -165}, uikit::kGreen);
  view.labNo = view.btnNo->GetGameObject().Find("Label")->GetComponent<engine::Text>();
  view.labYes = view.btnYes->GetGameObject().Find("Label")->GetComponent<engine::Text>();
  return root;
}

void SimpleInfoCheckWindow::RegisterBuilder() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::SimpleWindowOkOrNo,
                                 [](engine::GameObject& parent) { return &Build(parent); });
}

void SimpleInfoCheckWindow::ReadFields(const engine::TemplateFields& fields) {
  UIBaseView::ReadFields(fields);
  labContent = fields.ComponentRef<engine::Text>("labContent");
  labYes = fields.ComponentRef<engine::Text>("labYes");
  labNo = fields.ComponentRef<engine::Text>("labNo");
  btnYes = fields.ComponentRef<engine::Button>("btnYes");
  btnNo = fields.ComponentRef<engine::Button>("btnNo");
}

void SimpleInfoCheckWindow::InitView(ENUM_VIEWS id, const ViewParams& dic) {
  InitTitle(id);
  m_yes = dic.GetAction("yesCall");
  m_no = dic.GetAction("noCall");
  if (labNo) labNo->SetText(LocalizeUtil::GetText("CancelStr"));
  if (labYes) labYes->SetText(LocalizeUtil::GetText("ContinueLottery"));
  if (labTitle) labTitle->SetText(LocalizeUtil::GetText("FriendTip"));
  if (labContent) labContent->SetText(LocalizeUtil::GetText("LotteryCondition"));
  if (!m_bound) {
    m_bound = true;
    if (btnYes) btnYes->onClick.ConnectForever([this] { YesClick(); });
    if (btnNo) btnNo->onClick.ConnectForever([this] { NoClick(); });
  }
}

void SimpleInfoCheckWindow::YesClick() {
  auto yes = m_yes;
  CloseView();
  if (yes) yes();
}

void SimpleInfoCheckWindow::NoClick() {
  auto no = m_no;
  if (no) no();
  CloseView();
}
