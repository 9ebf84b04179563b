/*
 * Shows a gain tip in four variants that share one path: Create makes the tip from its template
 * and takes a place in the stack, the variant fills or hides the labels, and Play starts the
 * motion and the removal timer. PosIndex ties these together: Create raises it, Play reads it for
 * the resting height, and the timer lowers it again. A tip returned by Create must therefore be
 * played, or its place stays taken.
 */
#include "ui/kit/MoneyPopTip.h"

#include "config/LocalizeUtil.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"
#include "ui/kit/CoinBurst.h"
#include "ui/kit/CountUp.h"
#include "ui/kit/RewardText.h"

void MoneyPopTip::Awake() {
  ViewBinder bind(*this, m_missing);
  imBg = bind.Get<engine::Image>("imBg");
  imgRed = bind.Get<engine::Image>("imgRed");
  labScore = bind.Text("labScore");
  labMoney = bind.Text("labMoney");
  labReward = bind.Text("labReward");
}

MoneyPopTip* MoneyPopTip::Create(const std::string& name) {
  engine::GameObject* container = ViewContoller::GetContainer();
  engine::Engine* engine = container ? container->GetEngine() : nullptr;
  if (engine == nullptr) return nullptr;
  engine::GameObject* object = engine->Templates().Instantiate(kTemplatePath, *container);
  MoneyPopTip* tip = object ? object->GetComponent<MoneyPopTip>() : nullptr;
  // A tip lacking a part is destroyed here, which is why the show methods use the labels without
  // null checks.
  if (tip == nullptr || !tip->MissingChildren().empty()) {
    wslog::Error("[MoneyPopTip] No gain tip: ", kTemplatePath, " does not load or lacks a part.");
    if (object) object->Destroy();
    return nullptr;
  }
  object->SetName(name);
  // Counted only after success, so a failed tip takes no place.
  ++PosIndex;
  isAnimationFinish = false;
  return tip;
}

void MoneyPopTip::Play() {
  engine::GameObject& self = GetGameObject();
  self.GetOrAddComponent<engine::CanvasGroup>().alpha = 0.0f;
  // Create has already counted this tip: the first rests at 100 - 100 = 0, the second at -100, the
  // third at -200.
  m_targetY = kStep - kStep * static_cast<float>(PosIndex);
  self.Transform().anchoredPosition = {0, kStartY};
  engine::Tween::CanvasGroupAlpha(self, engine::TweenStyle::Linear, 0.0f, 1.0f, kRiseMs);
  engine::Tween::PositionY(self, engine::TweenStyle::Linear, kStartY, m_targetY, kRiseMs);
  Invoke(kLifeSeconds, [this] {
    GetGameObject().Destroy();
    // PosIndex is static, so it can still be used once the tip is destroyed.
    if (PosIndex > 0) --PosIndex;
    isAnimationFinish = true;
  });
}

MoneyPopTip* MoneyPopTip::ShowAddMoney(int points) {
  MoneyPopTip* tip = Create("MoneyPopTip");
  if (tip == nullptr) return nullptr;
  tip->labReward->SetText("");
  // The points count up while the tip rises, with a burst of coins.
  CountUp::Start(*tip->labScore, 0, points, kCountSeconds, [](long long n) { return std::to_string(n); });
  tip->labMoney->SetText(LocalizeUtil::GetText("MoneyGet", rewardtext::Money(points)));
  tip->Play();
  // The burst is a child of the tip, so it moves with it, and its 0.7 s end well before the tip's
  // 2 s.
  CoinBurst::Play(tip->GetGameObject(), tip->imgRed->GetTransform().anchoredPosition);
  return tip;
}

MoneyPopTip* MoneyPopTip::ShowAddMoney(const std::string& text) {
  MoneyPopTip* tip = Create("MoneyPopTip");
  if (tip == nullptr) return nullptr;
  // A free text has no points to show, so the packet image and the score are switched off.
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
  // The amount is written at once, without the count-up and the coins.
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
