#include "activities/wheel/WheelWindows.h"

#include "ui/kit/RedPacketLook.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"

namespace {

engine::Text* LabelOf(engine::Button& button) {
  engine::GameObject* label = button.GetGameObject().Find("Label");
  return label ? label->GetComponent<engine::Text>() : nullptr;
}

SimpleTipWindow& SimpleChild(engine::GameObject& panel, const std::string& name) {
  engine::GameObject& child = uikit::Stretched(panel, name);
  auto& tip = child.AddComponent<SimpleTipWindow>();
  tip.labDes = &uikit::Label(child, "Des", "", 30, {540, 200}, {0, 30});
  tip.labDes->SetWrap(true);
  tip.button = &uikit::MakeButton(child, "Button", "", {260, 84}, {0, -165}, uikit::kGreen);
  tip.labButton = LabelOf(*tip.button);
  return tip;
}

}  // namespace

void WheelGetRewardWindow::Open(const std::string& des, const std::string& btnString, std::function<void()> action) {
  if (labAmount) labAmount->SetText(des);
  if (labButton) labButton->SetText(btnString);
  m_action = std::move(action);
  if (button && !m_bound) {
    m_bound = true;
    button->onClick.ConnectForever([this] {
      if (m_action) m_action();
    });
  }
}

void WheelWatchAdTipWindow::Open(const std::string& des, const std::string& btnString,
                                 std::function<void()> action) {
  if (labDes) labDes->SetText(des);
  if (labButton) labButton->SetText(btnString);
  m_action = std::move(action);
  if (m_bound) return;
  m_bound = true;
  if (videoButton)
    videoButton->onClick.ConnectForever([this] {
      if (frame) frame->Close();
      if (m_action) m_action();
    });
  if (cancelButton)
    cancelButton->onClick.ConnectForever([this] {
      if (frame) frame->Close();
    });
}

CommonWindowManager& WheelWindows::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "CommonWindow");
  uikit::Dim(root);
  engine::GameObject& panel = uikit::Panel(root, "Panel", {620, 460});
  auto& frame = root.AddComponent<CommonWindowManager>();
  frame.labTitle = &uikit::Label(panel, "Title", "", 40, {520, 60}, {0, 170}, uikit::kInk, true);

  engine::GameObject& rewardObj = uikit::Stretched(panel, "WheelGetRewardWindow");
  auto& reward = rewardObj.AddComponent<WheelGetRewardWindow>();
  reward.labAmount = &uikit::Label(rewardObj, "Amount", "", 64, {540, 120}, {0, 30}, redlook::kRed, true);
  reward.button = &redlook::GoldButton(rewardObj, "Button", "", {260, 84}, {0, -165});
  reward.labButton = LabelOf(*reward.button);
  frame.windows.push_back(&reward);

  engine::GameObject& adObj = uikit::Stretched(panel, "WheelWatchAdTipWindow");
  auto& ad = adObj.AddComponent<WheelWatchAdTipWindow>();
  ad.frame = &frame;
  ad.labDes = &uikit::Label(adObj, "Des", "", 30, {540, 200}, {0, 30});
  ad.labDes->SetWrap(true);
  ad.videoButton = &uikit::MakeButton(adObj, "VideoButton", "", {240, 84}, {135, -165}, uikit::kGreen);
  ad.labButton = LabelOf(*ad.videoButton);
  ad.cancelButton = &uikit::MakeButton(adObj, "CancelButton", "Cancel", {240, 84}, {-135, -165}, engine::Color{0.62f, 0.62f, 0.66f, 1.0f});
  frame.windows.push_back(&ad);

  frame.windows.push_back(&SimpleChild(panel, "QuizSubmitWindow"));
  frame.windows.push_back(&SimpleChild(panel, "RaidersTipWindow"));
  frame.windows.push_back(&SimpleChild(panel, "SimpleTipWindow"));
  for (CommonWindowChild* w : frame.windows) w->GetGameObject().SetActive(false);
  root.SetActive(false);
  return frame;
}
