/*
 * Runs the coin wheel dialog as a chain of stages on one main button: wait for a video, watch it,
 * start the spin, collect the coins. Update polls the ad service until a video begins, and the ad
 * callback then offers the spin. OnClick draws the slot and starts the wheel model, which Update
 * steps until it stops and GetRewards offers the payment. The ad service, the gold callback and
 * the draw generator are static, so all dialogs share them.
 */
#include "activities/coinwheel/LuckeyPan.h"

#include <cmath>

#include "activities/coinwheel/DialogController.h"
#include "ui/kit/RedPacketLook.h"
#include "config/LocalizeUtil.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/templates/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "game/IAdService.h"
#include "ui/PopTip.h"
#include "ui/ViewBinder.h"
#include "ui/ViewContoller.h"

namespace {

int Draw() {
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, 99)(engine);
}

}  // namespace

void LuckeyPan::Register() {
  engine::TemplateRegistry::Register<LuckeyPan>("LuckeyPan");
}

engine::GameObject* LuckeyPan::Create(engine::GameObject& parent) {
  engine::GameObject* root = ViewContoller::InstantiateTemplate(kTemplatePath, parent);
  // A template that loads but lacks the LuckeyPan component counts as a failure too, and its root
  // is destroyed below.
  if (root != nullptr && root->GetComponent<LuckeyPan>() != nullptr) return root;
  wslog::Error("[LuckeyPan] No coin wheel: ", kTemplatePath, " does not load.");
  if (root) root->Destroy();
  return nullptr;
}

void LuckeyPan::Awake() {
  ViewBinder bind(*this, m_missing);
  if (engine::Text* title = bind.Text("Content/Title")) title->SetText(LocalizeUtil::GetText("coin_wheel_title"));
  mRoolPanel = bind.Object("Content/ImageLuckey");
  for (int slot = 0; slot < static_cast<int>(LuckeyPanSpin::rewards.size()); ++slot)
    if (engine::Text* label = bind.Text("Content/ImageLuckey/Slot" + std::to_string(slot)))
      label->SetText(std::to_string(LuckeyPanSpin::Coins(slot)));
  // The click is bound once and forwards to whatever action SetButton stored last, so a new stage
  // needs no rebinding.
  buttonObj = bind.Click("Content/Buttons/PanMenu", [this] {
    if (m_action) m_action();
  });
  textFun = bind.Text("Content/Buttons/PanMenu/Label");
  LoadingAdsImage = bind.Object("Content/Buttons/PanMenu/LoadingAdsImage");
  videoMark = bind.Object("Content/Buttons/PanMenu/VideoMark");
  if (videoMark) videoMark->SetActive(false);
  bind.Click("Content/Close", [this] { closeBtn(); });
}

void LuckeyPan::SetButton(bool enabled, const std::string& caption, std::function<void()> action, bool startsVideo) {
  if (buttonObj) buttonObj->SetInteractable(enabled);
  if (videoMark) videoMark->SetActive(startsVideo);
  // Update calls this on each waiting frame, so the text is set only when the caption differs from
  // the last one.
  if (textFun && caption != m_caption) textFun->SetText(caption);
  m_caption = caption;
  m_action = std::move(action);
}

void LuckeyPan::Update() {
  const float dt = GetEngine() ? GetEngine()->GetClock().DeltaTime() : 0.0f;
  if (spin.isMoving) {
    spin.Update(dt);
    if (mRoolPanel) mRoolPanel->Transform().rotation = spin.rotation;
    // GetRewards runs once per spin: the frame that sets stopped also clears isMoving, so the next
    // Update does not enter this branch.
    if (spin.stopped) GetRewards();
    return;
  }
  // These flags keep the ad polling below from overwriting the start and collect stages of the
  // button. isInClick stays set after the spin, which holds the dialog to one spin.
  if (isWatchAds || isInClick) return;
  const bool ready = s_ads != nullptr && s_ads->IsRewardReady();
  if (ready) {
    SetButton(true, LocalizeUtil::GetText("coin_wheel_watch"), [this] { OnClickWatchAds(); }, true);
    if (LoadingAdsImage) LoadingAdsImage->SetActive(false);
  } else {
    SetButton(false, LocalizeUtil::GetText("coin_wheel_loading"), {});
    if (LoadingAdsImage) {
      LoadingAdsImage->SetActive(true);
      LoadingAdsImage->Transform().rotation -= 100.0f * dt;  // clockwise
    }
  }
}

void LuckeyPan::OnClickWatchAds() {
  if (isWatchAds) return;
  if (s_ads == nullptr || !s_ads->IsRewardReady()) return showHint();
  // Set before the ad is requested, because the callback clears it on a skip and Update must not
  // touch the button meanwhile.
  isWatchAds = true;
  s_ads->ShowRewardedAd([this](game::AdFinishState state) { RewardAdsFinishCallBack(state); }, "reward_spin", true,
                        "normal");
}

void LuckeyPan::RewardAdsFinishCallBack(game::AdFinishState state) {
  wslog::Info("[LuckeyPan] RewardAdsFinishCallBack:", static_cast<int>(state));
  if (state == game::AdFinishState::ADState_RewardedAdSkip) {
    // After a skip, Update polls again and can offer another video. Completion leaves the flag
    // set, so the start button stays in place.
    isWatchAds = false;
    return;
  }
  if (state == game::AdFinishState::ADState_RewardedAdCompleted) {
    if (LoadingAdsImage) LoadingAdsImage->SetActive(false);
    SetButton(true, LocalizeUtil::GetText("coin_wheel_start"), [this] { OnClick(); });
  }
}

void LuckeyPan::OnClick() {
  if (isInClick) return;
  isInClick = true;
  SetButton(false, m_caption, {});
  // The result is fixed before the wheel moves; the spin only shows it. A draw of 47 gives slot 2,
  // which pays 30 coins.
  spin.StartMove(LuckeyPanSpin::getIndex(s_draw ? s_draw() : Draw()));
}

void LuckeyPan::GetRewards() {
  const int coins = LuckeyPanSpin::Coins(spin.index);
  SetButton(true, LocalizeUtil::GetText("coin_wheel_get", static_cast<long long>(coins)), [this, coins] {
    if (m_paid) return;
    // Set before paying, so a further click on the collect button adds no second payment.
    m_paid = true;
    if (s_addGold) s_addGold(coins);
    closeBtn();
  });
}

void LuckeyPan::closeBtn() {
  DialogController::Close(GetGameObject());
}

void LuckeyPan::showHint() {
  PopTip::ShowTip(GetGameObject(), LocalizeUtil::GetText("wheel_ad_not_loaded"));
}

engine::GameObject* LuckeyPan::CreateOpenButton(engine::GameObject& screen) {
  engine::GameObject* button = ViewContoller::InstantiateTemplate(kOpenButtonPath, screen);
  auto* click = button ? button->GetComponent<engine::Button>() : nullptr;
  if (click == nullptr) {
    wslog::Error("[LuckeyPan] No coin wheel button: ", kOpenButtonPath, " does not load.");
    if (button) button->Destroy();
    return nullptr;
  }
  click->onClick.ConnectForever([] { ButtonOpenDialog::Click(DialogType::LuckeyPan, ShowOption::STACK); });
  redlook::SetButtonText(button, LocalizeUtil::GetText("coin_wheel_title"));
  return button;
}
