/*
 * Connects two dialogs, the wheel and the daily sign-in, to one shared layer on the game scene, to
 * the ad service and to the game's gold. The constructor needs the game scene and its home screen;
 * it sets the layer first, then registers a factory for each dialog type with DialogController,
 * which is asked to show them later. The static links go through m_hooks, which the destructor
 * restores.
 */
#include "app/wiring/CoinWheelWiring.h"

#include "activities/coinwheel/DialogController.h"
#include "activities/coinwheel/LuckeyPan.h"
#include "activities/sign/SignInDialog.h"
#include "engine/scene/Behaviour.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/WordSearchController.h"

namespace {

// Shows the day's login coins a second after the game has started.
class DailyCoinsStarter : public engine::Behaviour {
 public:
  void Start() override {
    Invoke(1.0f, [this] {
      // The object is destroyed whether or not a dialog was due, so the check is made once per
      // start.
      if (RewardEveryday::getRewardEveryDay()) DialogController::ShowDialog(DialogType::SignIn, ShowOption::STACK);
      GetGameObject().Destroy();
    });
  }
};

}  // namespace

CoinWheelWiring::CoinWheelWiring(const AppServices& services) {
  engine::GameObject* scene = services.engine.Root().Find("GameScene");
  engine::GameObject* home = services.engine.Root().Find("GameScene/Screens/Home");
  // Leaves before the first hook is set, so the object stays valid and the destructor has nothing
  // to undo.
  if (scene == nullptr || home == nullptr) {
    wslog::Warning("[CoinWheelWiring] No game scene; the coin wheel is not offered.");
    return;
  }
  m_hooks.Set(&LuckeyPan::SetAds, services.ads);
  m_hooks.Set(&LuckeyPan::SetAddGold, [](int coins) {
    // Coins are dropped when there is no controller.
    if (auto* controller = game::WordSearchController::Instance()) controller->AddGold(coins);
  });
  // The dialogs' dim covers the whole game screen and takes its clicks.
  engine::GameObject& layer = scene->AddChild("Dialogs");
  layer.Transform().StretchToParent();
  m_hooks.Set(&DialogController::SetLayer, &layer);
  LuckeyPan::Register();
  DialogController::RegisterDialog(DialogType::LuckeyPan, [](engine::GameObject& l) { return LuckeyPan::Create(l); });
  // The registered factories are not hooks with an earlier value, so they are cleared as a whole;
  // this covers the sign-in dialog registered further down as well.
  m_hooks.Undo([] { DialogController::ClearDialogs(); });
  LuckeyPan::CreateOpenButton(*home);

  // The daily login coins go through the same dialogs and into the same gold.
  m_hooks.Set(&SignInDialog::SetAds, services.ads);
  m_hooks.Set(&SignInDialog::SetAddGold, [](int coins) {
    if (auto* controller = game::WordSearchController::Instance()) controller->AddGold(coins);
  });
  // The sign-in dialog gets its way of closing from here, so that DialogController's own count and
  // top dialog stay in step.
  m_hooks.Set(&SignInDialog::SetClose, [](engine::GameObject& dialog) { DialogController::Close(dialog); });
  DialogController::RegisterDialog(DialogType::SignIn,
                                   [](engine::GameObject& l) -> engine::GameObject* { return &SignInDialog::Create(l); });
  if (services.config.GetBool("dailyCoins.enabled", true))
    services.engine.Root().AddChild("DailyCoinsStarter").AddComponent<DailyCoinsStarter>();
}

CoinWheelWiring::~CoinWheelWiring() {
  m_hooks.RestoreAll();
}

nlohmann::json CoinWheelWiring::State() const {
  nlohmann::json state = {{"dialogs", DialogController::OpenCount()}};
  engine::GameObject* top = DialogController::Top();
  // The wheel's fields appear only while it is the top dialog. With no dialog open, or another one
  // on top, the result holds just "dialogs".
  if (const LuckeyPan* pan = top ? top->GetComponent<LuckeyPan>() : nullptr) {
    state["caption"] = pan->Caption();
    state["spinning"] = pan->spin.isMoving;
    state["slot"] = pan->spin.index;
  }
  return state;
}
