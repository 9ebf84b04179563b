#include "activities/scratch/VideoDoubleRewardView.h"

#include <cstdio>

#include "activities/scratch/ScratchCardData.h"
#include "activities/scratch/ScratchModule.h"
#include "config/LocalizeUtil.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "ui/UiKit.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"
#include "ui/kit/RewardText.h"

engine::GameObject& VideoDoubleRewardView::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "VideoDoubleRewardView");
  uikit::Dim(root);
  engine::GameObject& card = redlook::RedCard(root, "Panel", {600, 760});
  auto& view = root.AddComponent<VideoDoubleRewardView>();
  view.labTitle = &uikit::Label(card, "labTitle", "", 40, {540, 60}, {0, 320}, redlook::kGold, true);
  engine::GameObject& light = card.AddChild("Light");
  light.Transform().SetSize({320, 320});
  light.Transform().anchoredPosition = {0, 120};
  auto& glow = light.AddComponent<engine::Image>();
  glow.SetSprite("Images/icon_star");
  glow.color = engine::Color{1, 0.9f, 0.4f, 0.45f};
  glow.raycastTarget = false;
  view.light = &light;
  const auto icon = [&](const char* name, const char* sprite) {
    engine::GameObject& o = card.AddChild(name);
    o.Transform().SetSize({150, 150});
    o.Transform().anchoredPosition = {0, 120};
    auto& image = o.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.preserveAspect = true;
    o.SetActive(false);
    return &o;
  };
  view.iconRedpack = icon("iconRedpack", "Images/redpacket_envelope");
  view.iconCash = icon("iconCash", "Images/icon_coins_pile");
  view.iconFirecracker = icon("iconFirecracker", "Images/scratch_firecracker");
  view.labText1 = &uikit::Label(card, "labText1", "", 32, {540, 90}, {0, -60}, redlook::kGold, true);
  view.labText1->SetWrap(true);
  view.labText2 = &uikit::Label(card, "labText2", "", 26, {540, 44}, {0, -130}, redlook::kCream);
  engine::Button& action = redlook::GoldButton(card, "btnAction", "", {380, 100}, {0, -250});
  view.btnAction = &action.GetGameObject();
  action.onClick.ConnectForever([v = &view] { v->OnButton(); });
  // Closing takes the prize as it is.
  uikit::CloseButton(card).onClick.ConnectForever([v = &view] { v->CloseView(); });
  return root;
}

void VideoDoubleRewardView::RegisterBuilder() {
  ViewContoller::RegisterBuilder(ENUM_VIEWS::VideoDoubleRewardView, [](engine::GameObject& p) { return &Build(p); });
}

void VideoDoubleRewardView::InitView(ENUM_VIEWS id, const ViewParams& dic) {
  InitTitle(id);
  m_resKey = static_cast<int>(dic.Int("ResKey").value_or(0));
  m_rewardNum = static_cast<int>(dic.Int("rewardNum").value_or(0));
  m_scratchId = static_cast<int>(dic.Int("scratchId").value_or(0));
  m_rate = 1;
  std::string first, second, button;
  if (m_resKey == static_cast<int>(ResKey::MoneyPage)) {
    // The card counts cash in hundredths of a yuan.
    char yuan[32];
    std::snprintf(yuan, sizeof yuan, "%d.%02d", m_rewardNum / 100, m_rewardNum % 100);
    first = LocalizeUtil::GetText("get_money_tip_format", std::string(yuan));
    iconRedpack->SetActive(true);
    iconCash->SetActive(true);
    button = LocalizeUtil::GetText("happy_get");
  } else if (m_resKey == static_cast<int>(ResKey::Redpack)) {
    iconCash->SetActive(false);
    iconRedpack->SetActive(true);
    first = LocalizeUtil::GetText("Congratulation", static_cast<long long>(m_rewardNum));
    const int points = wsnet::RedPacketData::Instance() ? wsnet::RedPacketData::Instance()->GetAP() : 0;
    second = LocalizeUtil::GetText("Approximate", {std::to_string(points), rewardtext::Money(points)});
    button = LocalizeUtil::GetText("double_reward");
  } else {
    first = LocalizeUtil::GetText("GetCoinInCome", static_cast<long long>(m_rewardNum));
    iconFirecracker->SetActive(true);
    button = LocalizeUtil::GetText("double_reward");
  }
  labText1->SetText(first);
  labText2->SetText(second);
  redlook::SetButtonText(btnAction, button);
}

void VideoDoubleRewardView::Update() {
  if (!light) return;
  engine::Engine* engine = GetEngine();
  const float dt = engine ? engine->GetClock().DeltaTime() : 0.0f;
  float& angle = light->Transform().rotation;
  angle -= 120.0f * dt;  // a turn every 3 s
  if (angle <= -360.0f) angle += 360.0f;
}

void VideoDoubleRewardView::OnButton() {
  if (m_resKey == static_cast<int>(ResKey::MoneyPage)) {
    CloseView();
    return;
  }
  if (m_waitingVideo) return;
  m_waitingVideo = true;
  const bool shown = RewardVideo::Show(m_alive, kVideoName, "normal", [this](bool completed) {
    if (!completed) {
      m_waitingVideo = false;
      return;
    }
    m_rate = 2;
    // The ad facade reports the watched video right after this call; the
    // claim follows a moment later so that the server has counted it.
    engine::Engine* engine = GetEngine();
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
  if (!m_claimed) {
    m_claimed = true;
    ScratchCardData::SendClaimScratchRewardRequest(m_scratchId, m_rate > 1);
  }
  UIBaseView::CloseView();
  ViewContoller::CloseView(ENUM_VIEWS::ScratchCardView);
}
