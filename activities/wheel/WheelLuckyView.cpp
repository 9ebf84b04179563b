/*
 * Runs a prize wheel from the click to the payout message. A click passes the checks in
 * OnClickSpin, Spin sends the request, and the answer reaches OnResult through the listener set in
 * InitView. Update then turns the wheel frame by frame and opens the reward panel, whose button
 * calls Claim. The flag busy spans request and turn, turning covers the turn alone, and either one
 * blocks a new spin.
 */
#include "activities/wheel/WheelLuckyView.h"

#include <algorithm>
#include <cmath>

#include "activities/wheel/WheelData.h"
#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/templates/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/PopTip.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"
#include "ui/kit/MoneyPopTip.h"

namespace {

int Points() {
  // Without a client the player counts as having 0 points, so no click gets past the cost check.
  const auto* client = wsnet::RedPacketData::Instance();
  return client ? client->GetAP() : 0;
}

}  // namespace

void WheelLuckyView::Register() {
  engine::TemplateRegistry::Register<WheelLuckyView>("WheelLuckyView");
  ViewContoller::RegisterTemplateView(ENUM_VIEWS::WheelLuckyView);
}

void WheelLuckyView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Card/labTitle");
  labScore = bind.Text("Card/labScore");
  labToday = bind.Text("Card/labToday");
  wheel = bind.Object("Card/Wheel");
  for (std::size_t slot = 0; slot < labels.size(); ++slot)
    labels[slot] = bind.Text("Card/Wheel/Label" + std::to_string(slot));
  bind.Click("Card/BtnSpin", [this] { OnClickSpin(); });
  if (engine::Text* spin = bind.Text("Card/BtnSpin/Label")) spin->SetText(LocalizeUtil::GetText("hub_wheel_open"));
  // Close is ignored while the wheel turns but still works while a request is out.
  bind.Click("Card/Close", [this] {
    if (!turning) OnCloseClick();
  });
  rewardPanel = bind.Object("RewardPanel");
  labReward = bind.Text("RewardPanel/labReward");
  bind.Click("RewardPanel/BtnClaim", [this] { Claim(); });
  if (engine::Text* claim = bind.Text("RewardPanel/BtnClaim/Label")) claim->SetText(LocalizeUtil::GetText("sign_get"));
}

void WheelLuckyView::InitView(ENUM_VIEWS id) {
  InitTitle(id);
  WheelData::Listener l;
  l.spinResult = [this](int prizeId, int points) { OnResult(prizeId, points); };
  // A failed request only frees the button again; labels and points stay as they were.
  l.spinError = [this] { busy = false; };
  WheelData::Instance().SetListener(std::move(l));
  RefreshView();
}

void WheelLuckyView::OnDestroy() {
  // The callbacks capture this, so an empty listener has to replace them before the view is gone.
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
  // A limit of 0 or less means that no daily limit is applied here.
  if (data.GetMaxLotteryTime() > 0 && data.GetWheelRotateCount() >= data.GetMaxLotteryTime()) {
    PopTip::ShowTip(LocalizeUtil::GetText("lotteryMaxTime"));
    return;
  }
  // 99 points are refused and 100 pass; the cost is compared here, not deducted.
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
  // Checked again because a window and a video may have come between the click and this call.
  if (busy || turning) return;
  if (rewardPanel) rewardPanel->SetActive(false);
  busy = true;
  WheelData::Instance().SendWheelRequest();
}

void WheelLuckyView::OnResult(int prizeId, int points) {
  addScore = points;
  const int slot = WheelData::Instance().GetPrizeIndex(prizeId);
  // A prize without a slot cannot be shown on the wheel, so its points go straight to Claim.
  if (slot < 0 || wheel == nullptr) {
    busy = false;
    Claim();
    return;
  }
  // Dropping the full turns keeps the start below 360. After slot 2 the wheel rests at 1920, which
  // becomes 120; slot 0 then has the target 1800, 56 frames away at 30 degrees each. Left at 1920,
  // the turn would end in a single frame.
  angle = std::fmod(angle, 360.0f);
  target = TargetAngle(slot);
  turning = true;
}

void WheelLuckyView::Update() {
  if (!turning || wheel == nullptr) return;
  // The clamp lands exactly on the target, so the comparison below is sure to end the turn.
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
  // Cleared so that a second call does not announce the same amount again.
  addScore = 0;
}
