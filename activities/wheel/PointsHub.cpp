#include "activities/wheel/PointsHub.h"

#include "activities/wheel/DrawMainManager.h"
#include "activities/wheel/RedpackDialView.h"
#include "activities/wheel/WheelData.h"
#include "engine/scene/GameObject.h"

PointsHub::Panels PointsHub::Build(engine::GameObject& container) {
  DrawMainManager::RegisterCard(WheelHubCard::Card());
  DrawMainManager& summary = DrawMainManager::Build(container);
  RedpackDialView& wheel = RedpackDialView::Build(container);
  wheel.GetGameObject().SetActive(false);
  return {&summary.GetGameObject(), &wheel.GetGameObject()};
}

void PointsHub::SendGameDataRequest() {
  WheelData::Instance().SendGetWheelDataRequest();
}
