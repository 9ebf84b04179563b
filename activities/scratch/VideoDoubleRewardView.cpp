/*
 * Presents the prize of a scratched card and sends its claim when the view closes. InitView takes
 * the prize from the parameters and picks texts and icons by its kind. OnButton closes at once for
 * cash, and otherwise starts a reward video that raises the rate to 2. The button and the close
 * click both end in CloseView, the one place that claims, which reads the rate at that moment.
 */
#include "activities/scratch/VideoDoubleRewardView.h"

#include <cstdio>

#include "activities/scratch/ScratchCardData.h"
#include "activities/scratch/ScratchModule.h"
#include "config/LocalizeUtil.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"
#include "ui/kit/RewardText.h"

namespace {

// Lets the callers switch children without checking each one: a child the template lacks is null
// and is skipped.
void Show(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void VideoDoubleRewardView::Register() {
  engine::TemplateRegistry::Register<VideoDoubleRewardView>("VideoDoubleRewardView");
  ViewContoller::RegisterTemplateView(ENUM_VIEWS::VideoDoubleRewardView);
}

void VideoDoubleRewardView::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("Panel/labTitle");
  light = bind.Object("Panel/Light");
  iconRedpack = bind.Object("Panel/iconRedpack");
  iconCash = bind.Object("Panel/iconCash");
  iconFirecracker = bind.Object("Panel/iconFirecracker");
  labText1 = bind.Text("Panel/labText1");
  labText2 = bind.Text("Panel/labText2");
  btnAction = bind.Object("Panel/btnAction");
  videoMark = bind.Object("Panel/btnAction/VideoMark");
  bind.Click("Panel/btnAction", [this] { OnButton(); });
  // Closing takes the prize as it is.
  bind.Click("Panel/Close", [this] { CloseView(); });
}

void VideoDoubleRewardView::InitView(ENUM_VIEWS id, const ViewParams& dic) {
  InitTitle(id);
  // A missing parameter becomes 0, and a prize key of 0 matches neither cash nor red packet, so it
  // takes the last branch below.
  m_resKey = static_cast<int>(dic.Int("ResKey").value_or(0));
  m_rewardNum = static_cast<int>(dic.Int("rewardNum").value_or(0));
  m_scratchId = static_cast<int>(dic.Int("scratchId").value_or(0));
  m_rate = 1;
  std::string first, second, button;
  if (m_resKey == static_cast<int>(ResKey::MoneyPage)) {
    // The card counts cash in hundredths of a yuan.
    char yuan[32];
    // Whole-number division keeps the hundredths exact: 305 gives 3 and 5, written "3.05". Without
    // the %02d it would read "3.5".
    std::snprintf(yuan, sizeof yuan, "%d.%02d", m_rewardNum / 100, m_rewardNum % 100);
    first = LocalizeUtil::GetText("get_money_tip_format", std::string(yuan));
    Show(iconRedpack, true);
    Show(iconCash, true);
    button = LocalizeUtil::GetText("happy_get");
  } else if (m_resKey == static_cast<int>(ResKey::Redpack)) {
    Show(iconCash, false);
    Show(iconRedpack, true);
    first = LocalizeUtil::GetText("Congratulation", static_cast<long long>(m_rewardNum));
    // Without a server client the points count as 0, so the text can still be built.
    const int points = wsnet::RedPacketData::Instance() ? wsnet::RedPacketData::Instance()->GetAP() : 0;
    second = LocalizeUtil::GetText("Approximate", {std::to_string(points), rewardtext::Money(points)});
    button = LocalizeUtil::GetText("double_reward");
  } else {
    first = LocalizeUtil::GetText("GetCoinInCome", static_cast<long long>(m_rewardNum));
    Show(iconFirecracker, true);
    button = LocalizeUtil::GetText("double_reward");
  }
  if (labText1) labText1->SetText(first);
  // Only the red packet branch sets the second text; for the other prizes the label is blanked.
  if (labText2) labText2->SetText(second);
  redlook::SetButtonText(btnAction, button);
  // Cash is taken as it is: only the doubling starts a video.
  Show(videoMark, m_resKey != static_cast<int>(ResKey::MoneyPage));
}

void VideoDoubleRewardView::Update() {
  if (!light) return;
  engine::Engine* engine = GetEngine();
  // Without an engine the step is 0 and the light stands still.
  const float dt = engine ? engine->GetClock().DeltaTime() : 0.0f;
  float& angle = light->Transform().rotation;
  angle -= 120.0f * dt;  // a turn every 3 s
  // Keeps the angle above -360 so that it does not grow for as long as the view is open: -361
  // becomes -1. One addition is enough for frames of up to 3 s.
  if (angle <= -360.0f) angle += 360.0f;
}

void VideoDoubleRewardView::OnButton() {
  if (m_resKey == static_cast<int>(ResKey::MoneyPage)) {
    CloseView();
    return;
  }
  // Ignores presses while a video is under way. After a completed video the flag stays set, so the
  // claim delay cannot start another one.
  if (m_waitingVideo) return;
  m_waitingVideo = true;
  const bool shown = RewardVideo::Show(m_alive, kVideoName, "normal", [this](bool completed) {
    // A video that was broken off frees the button for another try and leaves the rate at 1.
    if (!completed) {
      m_waitingVideo = false;
      return;
    }
    // Set before the delay, so a player who closes the view during that second still claims the
    // double prize.
    m_rate = 2;
    // The ad facade reports the watched video right after this call; the
    // claim follows a moment later so that the server has counted it.
    engine::Engine* engine = GetEngine();
    // With no engine there is no scheduler to wait on, so the claim goes out at once.
    if (!engine) {
      CloseView();
      return;
    }
    engine->GetScheduler().Invoke(this, kClaimDelaySeconds, [this] { CloseView(); });
  });
  if (!shown) {
    m_waitingVideo = false;
    ViewContoller::ShowMessageUI(LocalizeUtil::GetText("Tips"), LocalizeUtil::GetText("NoVideoDes"), 30, "");
  }
}

void VideoDoubleRewardView::CloseView() {
  // Only the first call claims: a close click during the delay and the timer after it would send
  // one request between them.
  if (!m_claimed) {
    m_claimed = true;
    ScratchCardData::SendClaimScratchRewardRequest(m_scratchId, m_rate > 1);
  }
  UIBaseView::CloseView();
  ViewContoller::CloseView(ENUM_VIEWS::ScratchCardView);
}
