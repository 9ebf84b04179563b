#include "activities/wheel/WheelLuckyView.h"

#include <algorithm>
#include <cmath>

#include "activities/wheel/WheelData.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/PopTip.h"
#include "ui/UiKit.h"
#include "ui/ViewContoller.h"
#include "ui/kit/MoneyPopTip.h"
#include "ui/kit/RedPacketLook.h"

namespace {

int Points() {
  const auto* client = wsnet::RedPacketData::Instance();
  return client ? client->GetAP() : 0;
}

}  // namespace

engine::GameObject& WheelLuckyView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "WheelLuckyView");
  uikit::Dim(root);
  auto& view = root.AddComponent<WheelLuckyView>();
  engine::GameObject& card = redlook::RedCard(root, "Card", {680, 1060}, {0, -90});
  view.labTitle = &uikit::Label(card, "labTitle", "", 44, {600, 60}, {0, 470}, redlook::kGold, true);
  view.labScore = &uikit::Label(card, "labScore", "", 30, {600, 44}, {0, 410}, redlook::kCream, true);
  view.labToday = &uikit::Label(card, "labToday", "", 28, {600, 44}, {0, 365}, redlook::kCream);
  engine::GameObject& wheel = card.AddChild("Wheel");
  wheel.Transform().SetSize({540, 540});
  wheel.Transform().anchoredPosition = {0, 40};
  wheel.AddComponent<engine::Image>().SetSprite("Images/wheel_disc");
  view.wheel = &wheel;
  for (int slot = 0; slot < 6; ++slot) {
    const float rad = static_cast<float>(slot) * 60.0f * 3.1415927f / 180.0f;
    engine::Text& label = uikit::Label(wheel, "Label" + std::to_string(slot), "", 24, {150, 60},
                                       {std::sin(rad) * 180.0f, std::cos(rad) * 180.0f},
                                       slot % 2 == 0 ? redlook::kCream : redlook::kDeepRed, true);
    label.SetWrap(true);
    label.GetGameObject().Transform().rotation = -static_cast<float>(slot) * 60.0f;
    view.labels[static_cast<std::size_t>(slot)] = &label;
  }
  engine::GameObject& pointer = card.AddChild("Pointer");
  pointer.Transform().SetSize({64, 96});
  pointer.Transform().anchoredPosition = {0, 320};
  pointer.Transform().rotation = 180.0f;
  pointer.AddComponent<engine::Image>().SetSprite("Images/wheel_pointer");
  redlook::GoldButton(card, "BtnSpin", "Spin", {300, 96}, {0, -300}).onClick.ConnectForever([&view] {
    view.OnClickSpin();
  });
  uikit::CloseButton(card).onClick.ConnectForever([&view] {
    if (!view.turning) view.OnCloseClick();
  });
  engine::GameObject& reward = uikit::Panel(root, "RewardPanel", {520, 360}, {0, 0}, redlook::kCream, 28);
  view.labReward = &uikit::Label(reward, "labReward", "", 56, {460, 90}, {0, 50}, redlook::kRed, true);
  redlook::GoldButton(reward, "BtnClaim", "Claim", {240, 84}, {0, -110}).onClick.ConnectForever([&view] {
    view.Claim();
  });
  view.rewardPanel = &reward;
  reward.SetActive(false);
  return root;
}

void WheelLuckyView::RegisterBuilder() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::WheelLuckyView, [](engine::GameObject& parent) { return &Build(parent); });
}

void WheelLuckyView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  WheelData::Listener l;
  l.spinResult = [this](int prizeId, int points) { OnResult(prizeId, points); };
  l.spinError = [this] { busy = false; };
  WheelData::Instance().SetListener(std::move(l));
  RefreshView();
}

void WheelLuckyView::OnDestroy() {
  WheelData::Instance().SetListener({});
}

void WheelLuckyView::RefreshView() {
  const WheelData& data = WheelData::Instance();
  for (int slot = 0; slot < 6; ++slot) {
    auto it = data.GetWheelData().find(slot);
    if (it != data.GetWheelData().end() && labels[static_cast<std::size_t>(slot)])
      labels[static_cast<std::size_t>(slot)]->SetText(it->second.descr);
  }
  if (labToday)
    labToday->SetText(LocalizeUtil::GetText("TodayLotteryTimes", std::vector<std::string>{std::to_string(data.GetWheelRotateCount())}));
  if (labScore) labScore->SetText(LocalizeUtil::GetText("CurScore", std::vector<std::string>{std::to_string(Points())}));
}

void WheelLuckyView::OnClickSpin() {
  if (busy || turning) return;
  const WheelData& data = WheelData::Instance();
  if (data.GetMaxLotteryTime() > 0 && data.GetWheelRotateCount() >= data.GetMaxLotteryTime()) {
    PopTip::ShowTip(LocalizeUtil::GetText("lotteryMaxTime"));
    return;
  }
  if (Points() < kSpinCost) {
    PopTip::ShowTip(LocalizeUtil::GetText("pointNeed", std::vector<std::string>{std::to_string(kSpinCost)}));
    return;
  }
  if (data.NeedsVideo()) {
    // The OK of the window shows the video; the spin follows a completed one.
    ViewParams params;
    params.SetAction("yesCall", [this] {
      RewardVideo::Show(m_alive, "GAME_WHEEL", "normal", [this](bool completed) {
        if (completed) Spin();
      });
    });
    if (ViewContoller* views = ViewContoller::instance()) views->CreateView(ENUM_VIEWS::SimpleWindowOkOrNo, params);
    return;
  }
  Spin();
}

void WheelLuckyView::Spin() {
  if (busy || turning) return;
  if (rewardPanel) rewardPanel->SetActive(false);
  busy = true;
  WheelData::Instance().SendWheelRequest();
}

void WheelLuckyView::OnResult(int prizeId, int points) {
  addScore = points;
  const int slot = WheelData::Instance().GetPrizeIndex(prizeId);
  if (slot < 0 || wheel == nullptr) {
    busy = false;
    Claim();
    return;
  }
  angle = std::fmod(angle, 360.0f);
  target = TargetAngle(slot);
  turning = true;
}

void WheelLuckyView::Update() {
  if (!turning || wheel == nullptr) return;
  angle = std::min(target, angle + _SpeedRotation);
  wheel->Transform().rotation = angle;
  if (angle < target) return;
  turning = false;
  busy = false;
  if (labReward) labReward->SetText("X " + std::to_string(addScore));
  if (rewardPanel) rewardPanel->SetActive(true);
}

void WheelLuckyView::Claim() {
  if (rewardPanel) rewardPanel->SetActive(false);
  RefreshView();
  if (addScore > 0) MoneyPopTip::ShowAddMoney(addScore);
  addScore = 0;
}
