/*
 * Gathers the registrations that templates need to create the wheel's components by name.
 */
#include "activities/wheel/WheelViews.h"

#include "activities/wheel/DrawMainManager.h"
#include "activities/wheel/RedpackDialView.h"
#include "activities/wheel/WheelLuckyView.h"
#include "activities/wheel/WheelRuleTipManager.h"
#include "activities/wheel/WheelWindows.h"
#include "engine/templates/TemplateRegistry.h"

void WheelViews::Register() {
  using engine::TemplateRegistry;
  TemplateRegistry::Register<DrawMainManager>("DrawMainManager");
  TemplateRegistry::Register<WheelHubCardView>("WheelHubCardView");
  TemplateRegistry::Register<RedpackDialView>("RedpackDialView");
  TemplateRegistry::Register<WheelGetRewardWindow>("WheelGetRewardWindow");
  TemplateRegistry::Register<WheelWatchAdTipWindow>("WheelWatchAdTipWindow");
  // These two register themselves because they are also views opened by id, which takes a second
  // entry in ViewContoller.
  WheelLuckyView::Register();
  WheelRuleTipManager::Register();
}
