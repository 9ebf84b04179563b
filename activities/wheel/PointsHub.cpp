#include "activities/wheel/PointsHub.h"

#include "activities/rewards/ScoreCenterManager.h"
#include "activities/wheel/DrawMainManager.h"
#include "activities/wheel/RedpackDialView.h"
#include "activities/wheel/WheelData.h"
#include "engine/scene/GameObject.h"

void PointsHub::Install(ScoreCenterManager& hub, engine::GameObject& container) {
  DrawMainManager::RegisterCard(WheelHubCard::Card());
  DrawMainManager& summary = DrawMainManager::Build(container);
  RedpackDialView& wheel = RedpackDialView::Build(container);
  wheel.GetGameObject().SetActive(false);
  hub._TransformMain = &summary.GetGameObject();
  hub._TransformRedpackDial = &wheel.GetGameObject();
  ScoreCenterManager::SetGameDataRequests([] { WheelData::Instance().SendGetWheelDataRequest(); });
}
