#include "ui/kit/MoneyPopTip.h"

#include "config/LocalizeUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UiKit.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RedPacketLook.h"
#include "ui/kit/RewardText.h"

MoneyPopTip& MoneyPopTip::Build(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& root = parent.AddChild(name);
  root.Transform().SetSize({460, 120});
  auto& tip = root.AddComponent<MoneyPopTip>();
  engine::GameObject& bg =
      uikit::Panel(root, "imBg", {460, 120}, {0, 0}, redlook::kDeepRed.WithAlpha(0.92f), 60);
  tip.imBg = bg.GetComponent<engine::Image>();
  engine::GameObject& red = redlook::Emblem(root, "imgRed", 84, {-170, 0});
  tip.imgRed = red.GetComponent<engine::Image>();
  tip.labScore = &uikit::Label(root, "labScore", "", 40, {280, 56}, {40, 20}, redlook::kGold, true);
  tip.labMoney = &uikit::Label(root, "labMoney", "", 24, {280, 36}, {40, -30}, redlook::kCream);
  tip.labReward = &uikit::Label(root, "labReward", "", 32, {420, 100}, {0, 0}, redlook::kGold, true);
  return tip;
}

MoneyPopTip* MoneyPopTip::Create(const std::string& name) {
  engine::GameObject* container = ViewContoller::GetContainer();
  if (container == nullptr) return nullptr;
  MoneyPopTip& tip = Build(*container, name);
  ++PosIndex;
  isAnimationFinish = false;
  return &tip;
}

void MoneyPopTip::Play() {
  engine::GameObject& self = GetGameObject();
  self.GetOrAddComponent<engine::CanvasGroup>().alpha = 0.0f;
  m_targetY = kStep - kStep * static_cast<float>(PosIndex);
  self.Transform().anchoredPosition = {0, kStartY};
  engine::Tween::CanvasGroupAlpha(self, engine::TweenStyle::Linear, 0.0f, 1.0f, kRiseMs);
  engine::Tween::PositionY(self, engine::TweenStyle::Linear, kStartY, m_targetY, kRiseMs);
  Invoke(kLifeSeconds, [this] {
    GetGameObject().Destroy();
    if (PosIndex > 0) --PosIndex;
    isAnimationFinish = true;
  });
}

MoneyPopTip* MoneyPopTip::ShowAddMoney(int points) {
  MoneyPopTip* tip = Create("MoneyPopTip");
  if (tip == nullptr) return nullptr;
  tip->labReward->SetText("");
  tip->labScore->SetText(std::to_string(points));
  tip->labMoney->SetText(LocalizeUtil::GetText("MoneyGet", rewardtext::Money(points)));
  tip->Play();
  return tip;
}

MoneyPopTip* MoneyPopTip::ShowAddMoney(const std::string& text) {
  MoneyPopTip* tip = Create("MoneyPopTip");
  if (tip == nullptr) return nullptr;
  tip->imgRed->GetGameObject().SetActive(false);
  tip->labScore->GetGameObject().SetActive(false);
  tip->labMoney->SetText("");
  tip->labReward->SetText(text);
  tip->Play();
  return tip;
}

MoneyPopTip* MoneyPopTip::ShowAddAmount(double yuan) {
  MoneyPopTip* tip = Create("MoneyPopTip");
  if (tip == nullptr) return nullptr;
  tip->labReward->SetText("");
  tip->labScore->SetText(LocalizeUtil::GetText("about_amount_yuan", rewardtext::TwoDecimals(yuan)));
  tip->labMoney->SetText("");
  tip->Play();
  return tip;
}

MoneyPopTip* MoneyPopTip::ShowAddCatchTip(int count) {
  MoneyPopTip* tip = Create("CatchPopTip");
  if (tip == nullptr) return nullptr;
  tip->labReward->SetText("");
  tip->labMoney->SetText("");
  tip->labScore->SetText(LocalizeUtil::Format("Raid Coupon +{0}", {std::to_string(count)}));
  tip->Play();
  return tip;
}
