#include "activities/coinwheel/LuckeyPan.h"

#include <cmath>

#include "activities/coinwheel/DialogController.h"
#include "ui/kit/RedPacketLook.h"
#include "config/LocalizeUtil.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/IAdService.h"
#include "ui/PopTip.h"
#include "ui/UiKit.h"

namespace {

int Draw() {
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, 99)(engine);
}

}  // namespace

engine::GameObject& LuckeyPan::Build(engine::GameObject& parent) {
  engine::GameObject& root = uikit::Stretched(parent, "LuckeyPan");
  uikit::Dim(root);
  auto& pan = root.AddComponent<LuckeyPan>();
  engine::GameObject& content = redlook::RedCard(root, "Content", {640, 900});
  content.SetName("Content");
  uikit::Label(content, "Title", LocalizeUtil::GetText("coin_wheel_title"), 44, {560, 60}, {0, 390}, redlook::kGold, true);
  engine::GameObject& wheel = content.AddChild("ImageLuckey");
  wheel.Transform().SetSize({520, 520});
  wheel.Transform().anchoredPosition = {0, 60};
  wheel.AddComponent<engine::Image>().SetSprite("Images/wheel_disc");
  for (int slot = 0; slot < 6; ++slot) {
    const float rad = static_cast<float>(slot) * 60.0f * 3.1415927f / 180.0f;
    engine::Text& label = uikit::Label(wheel, "Slot" + std::to_string(slot), std::to_string(LuckeyPanSpin::Coins(slot)),
                                       40, {120, 60}, {std::sin(rad) * 170.0f, std::cos(rad) * 170.0f},
                                       slot % 2 == 0 ? redlook::kCream : redlook::kDeepRed, true);
    label.GetGameObject().Transform().rotation = -static_cast<float>(slot) * 60.0f;
  }
  engine::GameObject& pointer = content.AddChild("Pointer");
  pointer.Transform().SetSize({64, 96});
  pointer.Transform().anchoredPosition = {0, 330};
  pointer.Transform().rotation = 180.0f;
  pointer.AddComponent<engine::Image>().SetSprite("Images/wheel_pointer");
  pan.mRoolPanel = &wheel;
  engine::GameObject& buttons = content.AddChild("Buttons");
  engine::Button& menu = redlook::GoldButton(buttons, "PanMenu", "", {340, 100}, {0, -300});
  pan.buttonObj = &menu;
  pan.textFun = menu.GetGameObject().Find("Label")->GetComponent<engine::Text>();
  menu.onClick.ConnectForever([&pan] {
    if (pan.m_action) pan.m_action();
  });
  engine::GameObject& spinner = menu.GetGameObject().AddChild("LoadingAdsImage");
  spinner.Transform().SetSize({56, 56});
  spinner.Transform().anchoredPosition = {-130, 0};
  spinner.AddComponent<engine::Image>().SetSprite("Images/icon_spinner");
  pan.LoadingAdsImage = &spinner;
  uikit::CloseButton(content).onClick.ConnectForever([&pan] { pan.closeBtn(); });
  return root;
}

void LuckeyPan::SetButton(bool enabled, const std::string& caption, std::function<void()> action) {
  if (buttonObj) buttonObj->SetInteractable(enabled);
  if (textFun && caption != m_caption) textFun->SetText(caption);
  m_caption = caption;
  m_action = std::move(action);
}

void LuckeyPan::Update() {
  const float dt = GetEngine() ? GetEngine()->GetClock().DeltaTime() : 0.0f;
  if (spin.isMoving) {
    spin.Update(dt);
    if (mRoolPanel) mRoolPanel->Transform().rotation = spin.rotation;
    if (spin.stopped) GetRewards();
    return;
  }
  if (isWatchAds || isInClick) return;
  const bool ready = s_ads != nullptr && s_ads->IsRewardReady();
  if (ready) {
    SetButton(true, "WATCH  ADS", [this] { OnClickWatchAds(); });
    if (LoadingAdsImage) LoadingAdsImage->SetActive(false);
  } else {
    SetButton(false, "LOADING  ADS", {});
    if (LoadingAdsImage) {
      LoadingAdsImage->SetActive(true);
      LoadingAdsImage->Transform().rotation -= 100.0f * dt;  // clockwise
    }
  }
}

void LuckeyPan::OnClickWatchAds() {
  if (isWatchAds) return;
  if (s_ads == nullptr || !s_ads->IsRewardReady()) return showHint();
  isWatchAds = true;
  s_ads->ShowRewardedAd([this](game::AdFinishState state) { RewardAdsFinishCallBack(state); }, "reward_spin", true,
                        "normal");
}

void LuckeyPan::RewardAdsFinishCallBack(game::AdFinishState state) {
  wslog::Info("[LuckeyPan] RewardAdsFinishCallBack:", static_cast<int>(state));
  if (state == game::AdFinishState::ADState_RewardedAdSkip) {
    isWatchAds = false;
    return;
  }
  if (state == game::AdFinishState::ADState_RewardedAdCompleted) {
    if (LoadingAdsImage) LoadingAdsImage->SetActive(false);
    SetButton(true, "TAP  TO  START", [this] { OnClick(); });
  }
}

void LuckeyPan::OnClick() {
  if (isInClick) return;
  isInClick = true;
  SetButton(false, m_caption, {});
  spin.StartMove(LuckeyPanSpin::getIndex(s_draw ? s_draw() : Draw()));
}

void LuckeyPan::GetRewards() {
  const int coins = LuckeyPanSpin::Coins(spin.index);
  SetButton(true, "Get " + std::to_string(coins) + " Coins", [this, coins] {
    if (m_paid) return;
    m_paid = true;
    if (s_addGold) s_addGold(coins);
    closeBtn();
  });
}

void LuckeyPan::closeBtn() {
  DialogController::Close(GetGameObject());
}

void LuckeyPan::showHint() {
  PopTip::ShowTip(GetGameObject(), "The ad is not loaded yet");
}

engine::GameObject& LuckeyPan::BuildOpenButton(engine::GameObject& screen) {
  engine::GameObject& button = screen.AddChild("CoinWheelButton");
  button.Transform().SetSize({96, 96});
  button.Transform().anchorMin = {0, 0};
  button.Transform().anchorMax = {0, 0};
  button.Transform().anchoredPosition = {84, 310};  // beside the play button, under the hint
  button.AddComponent<engine::Image>().SetSprite("Images/wheel_disc");
  button.AddComponent<engine::Button>().onClick.ConnectForever(
      [] { ButtonOpenDialog::Click(DialogType::LuckeyPan, ShowOption::STACK); });
  uikit::Label(button, "Label", LocalizeUtil::GetText("coin_wheel_title"), 22, {160, 30}, {0, -62}, redlook::kGold, true);
  return button;
}
