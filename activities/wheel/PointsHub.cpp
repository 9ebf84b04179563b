/*
 * Registers the wheel's card before creating the summary panel, because Create builds just the
 * cards registered by then, and leaves a panel's pointer null if it could not be made.
 */
#include "activities/wheel/PointsHub.h"

#include "activities/wheel/DrawMainManager.h"
#include "activities/wheel/RedpackDialView.h"
#include "activities/wheel/WheelData.h"
#include "engine/scene/GameObject.h"

PointsHub::Panels PointsHub::Build(engine::GameObject& container) {
  DrawMainManager::RegisterCard(WheelHubCard::Card());
  Panels panels;
  if (DrawMainManager* summary = DrawMainManager::Create(container)) panels.main = &summary->GetGameObject();
  if (RedpackDialView* wheel = RedpackDialView::Create(container)) {
    // RedpackDialView::Create returns the screen still active, unlike DrawMainManager::Create.
    wheel->GetGameObject().SetActive(false);
    panels.dial = &wheel->GetGameObject();
  }
  return panels;
}

void PointsHub::SendGameDataRequest() {
  WheelData::Instance().SendGetWheelDataRequest();
}
