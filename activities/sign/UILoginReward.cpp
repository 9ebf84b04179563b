/*
 * Plays the opening of a red envelope and passes control on when the view closes. Both InitView
 * overloads end in Open, which puts the parts in their hidden starting state and starts the
 * pop-in; ButtonClick then queues the whole opening as one tween sequence that ends by showing the
 * close button. Without an engine to animate with, the end state is set directly. m_opened and
 * m_closed let the opening and the closing each run once, and a tap after closing does nothing.
 */
#include "activities/sign/UILoginReward.h"

#include "config/LocalizeUtil.h"
#include "config/SoundManager.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/RedPacketData.h"
#include "storage/LocalSaveMgr.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RewardText.h"

namespace {

// Black like kBlackInk but with alpha 0, so the tween between the two changes only the opacity.
constexpr engine::Color kClearInk{0.0f, 0.0f, 0.0f, 0.0f};
constexpr engine::Color kBlackInk{0.0f, 0.0f, 0.0f, 1.0f};

engine::Button* ButtonOf(engine::GameObject* object) {
  return object ? object->GetComponent<engine::Button>() : nullptr;
}

engine::CanvasGroup& GroupOf(engine::GameObject& object) {
  return object.GetOrAddComponent<engine::CanvasGroup>();
}

}  // namespace

void UILoginReward::Register() {
  engine::TemplateRegistry::Register<UILoginReward>("UILoginReward");
  ViewContoller::RegisterTemplateView(ENUM_VIEWS::OpenRedpack);
}

std::string UILoginReward::MoneyText(double money) {
  return rewardtext::Cash(money);
}

void UILoginReward::Awake() {
  ViewBinder bind(*this, m_missing);
  labTitle = bind.Text("RedPacket/labTitle");
  redPacket = bind.Object("RedPacket");
  resultPanel = bind.Object("Panel");
  labMoney = bind.Text("Panel/labMoney");
  labTip = bind.Text("Panel/labTip");
  btnClose = bind.Object("Panel/btnClose");
  if (engine::Button* packet = bind.Click("RedPacket", [this] { ButtonClick(); }))
    packet->pressedScale = 1.0f;  // the envelope's own scale is animated
  bind.Click("Panel/btnClose", [this] { OnCloseClick(); });
}

void UILoginReward::InitView(ENUM_VIEWS id, const ViewParams& dic) {
  // Only this overload stores a callback; after the other one m_gameCallback can be empty, which
  // is why CloseView tests it.
  m_gameCallback = dic.GetAction("gameCallback");
  Open(id);
}

void UILoginReward::InitView(ENUM_VIEWS id) {
  Open(id);
}

void UILoginReward::Open(ENUM_VIEWS id) {
  InitTitle(id);
  const wsnet::RedPacketData* client = wsnet::RedPacketData::Instance();
  if (labMoney) {
    // Without a RedPacketData instance the amount shown is 0.
    labMoney->SetText(MoneyText(client ? client->GetRMB() : 0.0));
    labMoney->color = kClearInk;
  }
  if (labTip) {
    labTip->SetText(LocalizeUtil::GetText("First_Redpack"));
    labTip->color = kClearInk;
  }
  // Hidden until the opening has finished, so the player cannot leave by it halfway through.
  if (btnClose) btnClose->SetActive(false);
  if (resultPanel) {
    GroupOf(*resultPanel).alpha = 0.0f;
    resultPanel->Transform().localScale = {kResultFromScale, kResultFromScale};
    resultPanel->SetActive(false);
  }
  if (redPacket == nullptr) {
    wslog::Error("[UILoginReward] The view has no red packet; showing the result.");
    // With redPacket null, ButtonClick takes its branch without animation and shows the result and
    // the close button at once.
    ButtonClick();
    return;
  }
  redPacket->SetActive(true);
  redPacket->Transform().rotation = 0.0f;
  engine::Engine* engine = GetEngine();
  if (engine == nullptr) {
    // Without tweens the envelope stands at full size and still waits for the tap.
    redPacket->Transform().localScale = {1, 1};
    return;
  }
  redPacket->Transform().localScale = {0, 0};
  m_popIn = engine->Tweens().ScaleTo(*redPacket, {1, 1}, kPopInSeconds).From(engine::Vector2{0, 0});
  m_popIn.SetEase(engine::Ease::OutBack);
}

void UILoginReward::ButtonClick() {
  if (m_opened || m_closed) return;
  m_opened = true;
  SoundManager::SoundUIClick();
  // m_opened already blocks a second opening; this also stops the envelope from reacting to
  // presses while it rocks.
  if (engine::Button* packet = ButtonOf(redPacket)) packet->SetInteractable(false);
  m_popIn.Kill(true);  // a tap during the pop-in opens the full-size packet
  engine::Engine* engine = GetEngine();
  if (engine == nullptr || redPacket == nullptr) {
    // Nothing to animate with: go straight to the end state.
    if (redPacket) redPacket->SetActive(false);
    ShowResultPanel();
    if (resultPanel) {
      GroupOf(*resultPanel).alpha = 1.0f;
      resultPanel->Transform().localScale = {1, 1};
    }
    if (labMoney) labMoney->color = kBlackInk;
    if (labTip) labTip->color = kBlackInk;
    ShowCloseButton();
    return;
  }
  engine::TweenRunner& tweens = engine->Tweens();
  engine::Sequence open = tweens.CreateSequence(&Root());
  // Four steps of 0.3 s rock the envelope for 1.2 s. The panel then scales for 1.0 s, with its 0.5
  // s fade alongside, and the texts take 0.5 s, so the close button appears about 2.7 s after the
  // tap.
  for (float angle : kRockAngles)
    open.Append(tweens.RotateTo(*redPacket, angle, kRockStepSeconds).SetEase(engine::Ease::InOutSine));
  open.AppendCallback([this] {
    // The last angle is -5 degrees; the envelope is hidden there and not turned back. Open resets
    // the rotation.
    redPacket->SetActive(false);
    ShowResultPanel();
  });
  if (resultPanel) {
    open.Append(tweens.ScaleTo(*resultPanel, {1, 1}, kResultScaleSeconds)
                    .From(engine::Vector2{kResultFromScale, kResultFromScale})
                    .SetEase(engine::Ease::OutBack));
    open.Join(tweens.FadeTo(*resultPanel, 1.0f, kResultFadeSeconds).From(0.0f).SetEase(engine::Ease::Linear));
  }
  // The first text that exists is appended, so it starts after the panel, and the next one joins
  // it. If labMoney is missing, labTip is appended instead of running together with the panel.
  bool joined = false;
  for (engine::Text* text : {labMoney, labTip}) {
    if (text == nullptr) continue;
    engine::TweenHandle ink = tweens.ColorTo(text->GetGameObject(), kBlackInk, kTextFadeSeconds)
                                  .From(kClearInk)
                                  .SetEase(engine::Ease::Linear);
    if (joined) {
      open.Join(ink);
    } else {
      open.Append(ink);
      joined = true;
    }
  }
  open.AppendCallback([this] { ShowCloseButton(); });
}

void UILoginReward::ShowResultPanel() {
  if (resultPanel) resultPanel->SetActive(true);
}

void UILoginReward::ShowCloseButton() {
  if (btnClose) btnClose->SetActive(true);
}

void UILoginReward::CloseView() {
  if (m_closed) return;
  // Set before anything else, so a call that comes back in while closing returns at once.
  m_closed = true;
  // Taken out of the member first, so that nothing after the base class's CloseView has to read
  // this view. The first login is marked done before the callback runs, so whatever it starts
  // already finds that recorded.
  auto gameCallback = std::move(m_gameCallback);
  m_gameCallback = nullptr;
  UIBaseView::CloseView();
  LocalSaveMgr::FinishFirstLogin();
  if (gameCallback) gameCallback();
}
