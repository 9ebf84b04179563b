#include "app/wiring/CoinWheelWiring.h"

#include "activities/coinwheel/DialogController.h"
#include "activities/coinwheel/LuckeyPan.h"
#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/WordSearchController.h"

CoinWheelWiring::CoinWheelWiring(const AppServices& services) {
  engine::GameObject* scene = services.engine.Root().Find("GameScene");
  engine::GameObject* home = services.engine.Root().Find("GameScene/Screens/Home");
  if (scene == nullptr || home == nullptr) {
    wslog::Warning("[CoinWheelWiring] No game scene; the coin wheel is not offered.");
    return;
  }
  m_hooks.Set(&LuckeyPan::SetAds, services.ads);
  m_hooks.Set(&LuckeyPan::SetAddGold, [](int coins) {
    if (auto* controller = game::WordSearchController::Instance()) controller->AddGold(coins);
  });
  engine::GameObject& layer = scene->AddChild("Dialogs");
  m_hooks.Set(&DialogController::SetLayer, &layer);
  DialogController::RegisterDialog(DialogType::LuckeyPan,
                                   [](engine::GameObject& l) -> engine::GameObject& { return LuckeyPan::Build(l); });
  m_hooks.Undo([] { DialogController::ClearDialogs(); });
  LuckeyPan::BuildOpenButton(*home);
}

CoinWheelWiring::~CoinWheelWiring() {
  m_hooks.RestoreAll();
}

nlohmann::json CoinWheelWiring::State() const {
  nlohmann::json state = {{"dialogs", DialogController::OpenCount()}};
  engine::GameObject* top = DialogController::Top();
  if (const LuckeyPan* pan = top ? top->GetComponent<LuckeyPan>() : nullptr) {
    state["caption"] = pan->Caption();
    state["spinning"] = pan->spin.isMoving;
    state["slot"] = pan->spin.index;
  }
  return state;
}
