#include "activities/raiders/RaidersExchanderView.h"

#include "activities/raiders/RaidersData.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"

RaidersExchanderView& RaidersExchanderView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "RaidersExchanger");
  uikit::Dim(root);
  engine::GameObject& panel = uikit::Panel(root, "Panel", {600, 600});
  auto& v = root.AddComponent<RaidersExchanderView>();
  v.labTitle = &uikit::Label(panel, "Title", LocalizeUtil::GetText("raid_cash_out"), 40, {520, 56}, {0, 230},
                             uikit::kAccent, true);
  v.labCount = &uikit::Label(panel, "Count", "", 28, {520, 48}, {0, 160});
  v.labNumbers = &uikit::Label(panel, "Numbers", "", 30, {520, 180}, {0, 30}, uikit::kGreen, true);
  v.labNumbers->SetWrap(true);
  v.labCheck = &uikit::Label(panel, "Check", "", 26, {520, 48}, {0, -110}, uikit::kMutedInk);
  engine::Button& ok = uikit::MakeButton(panel, "BtnOk", "", {240, 84}, {0, -215}, uikit::kGreen);
  v.labButton = ok.GetGameObject().Find("Label")->GetComponent<engine::Text>();
  ok.onClick.ConnectForever([&v] { v.SetFalse(); });
  root.SetActive(false);
  return v;
}

void RaidersExchanderView::ExchangeCount(int begin, int count, int minutes) {
  GetGameObject().SetActive(true);
  labCount->SetText(LocalizeUtil::GetText("raid_cash_out_count", static_cast<long long>(count + 1)));
  labNumbers->SetText(RaidersData::RunsText({{begin, count}}));
  labCheck->SetText(LocalizeUtil::GetText("raid_check_result", static_cast<long long>(minutes)));
  labButton->SetText(LocalizeUtil::GetText("quiz_got_it"));
}

void RaidersExchanderView::SetFalse() {
  GetGameObject().SetActive(false);
}
