/*
 * Registers the wheel with the modules that show it: its views, its card on the draw page and its
 * request in the points hub. The hub's panels need a canvas that may not exist yet, so a small
 * scene component polls for it and removes itself when done. The wheel's data lives in a
 * singleton, which State() reads together with the open view, and which the destructor clears.
 */
#include "app/wiring/WheelWiring.h"

#include "countdowns/FunctionLimitData.h"
#include "activities/rewards/ScoreCenterManager.h"
#include "activities/wheel/DrawMainManager.h"
#include "activities/wheel/PointsHub.h"
#include "activities/wheel/RedpackDialView.h"
#include "activities/wheel/WheelData.h"
#include "activities/wheel/WheelViews.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/ViewContoller.h"
#include "ui/kit/RewardAds.h"

namespace {

// Puts the hub's panels into the cash canvas as soon as both the canvas and
// the hub exist (the canvas comes when the red-packet entry opens).
class PointsHubInstaller : public engine::Behaviour {
 public:
  // Checks once per update until the hub, the view controller and its bottom container are all
  // there, then acts a single time.
  void Update() override {
    ScoreCenterManager* hub = ScoreCenterManager::Instance();
    ViewContoller* views = ViewContoller::instance();
    if (hub == nullptr || views == nullptr || views->bottomContainer == nullptr) return;
    // A main panel that is already set means the hub has its panels, so they are not built twice;
    // the installer still removes itself.
    if (hub->_TransformMain == nullptr) {
      const auto panels = PointsHub::Build(*views->bottomContainer);
      hub->_TransformMain = panels.main;
      hub->_TransformRedpackDial = panels.dial;
    }
    // Removing its own object ends the polling.
    GetGameObject().Destroy();
  }
};

}  // namespace

WheelWiring::WheelWiring(const AppServices& services) {
  const auto constant = static_cast<long long>(services.config.GetNumber("wheel.seccodeConstant", 1000003));
  const auto base = static_cast<long long>(services.config.GetNumber("wheel.seccodeBase", 99991));
  WheelData::Instance().SetSeccodeConstants(constant, base);
  WheelViews::Register();
  m_hooks.Set(&RedpackDialView::SetDialMaxTimes, [] { return FunctionLimitData::GetRedpackDialMaxTimes(); });
  DrawMainManager::RegisterCard(WheelHubCard::Card());
  ScoreCenterManager::AddGameDataRequest("wheel", [] { PointsHub::SendGameDataRequest(); });
  // The card and the request are removed by name, so "wheel" here has to match the name used at
  // registration. The listener goes before the data, so clearing cannot call it.
  m_hooks.Undo([] {
    ScoreCenterManager::RemoveGameDataRequest("wheel");
    DrawMainManager::RemoveCard("wheel");
    WheelData::Instance().SetListener({});
    WheelData::Instance().Clear();
  });
  services.engine.Root().AddChild("PointsHubInstaller").AddComponent<PointsHubInstaller>();
}

WheelWiring::~WheelWiring() {
  // The registrations are static and would otherwise remain after this object is gone.
  m_hooks.RestoreAll();
}

nlohmann::json WheelWiring::State() const {
  const WheelData& data = WheelData::Instance();
  nlohmann::json state = {{"enabled", data.IsWheelEnabled()},
                          {"prizes", data.GetWheelData().size()},
                          {"rotateCount", data.GetRotateCount()},
                          {"today", data.GetWheelRotateCount()},
                          {"allPlayers", data.GetAllWheelRotateCount()},
                          {"needsVideo", data.NeedsVideo()}};
  ScoreCenterManager* hub = ScoreCenterManager::Instance();
  // True only while the panel is active together with its parents; a missing hub or panel gives
  // false.
  state["hubShown"] = hub && hub->_TransformMain && hub->_TransformMain->ActiveInHierarchy();
  const RedpackDialView* view = RedpackDialView::Instance();
  state["wheelShown"] = view && view->GetGameObject().ActiveInHierarchy();
  // These keys are written only while a wheel view exists, so a reader should look at "wheelShown"
  // and accept their absence.
  if (view) {
    // The flag reads the other way round from its name: isRotate is true while the wheel is at
    // rest, so true gives "spinning" false.
    state["spinning"] = !view->isRotate;
    state["busy"] = view->_bIsWheel;
    // With no wheel image the angle is 0, the same as an unturned wheel.
    state["rotation"] = view->imgPiece ? view->imgPiece->Transform().rotation : 0.0f;
    state["points"] = view->_TextCurScore ? view->_TextCurScore->GetText() : "";
    state["prizeId"] = view->_curPrizeId;
    // The slot is the position that WheelData finds for the prize id, not the id itself.
    state["prizeSlot"] = data.GetPrizeIndex(view->_curPrizeId);
  }
  return state;
}
