/*
 * Enters the lottery's components in the template registry under their class names, after the
 * shared window components its frame needs.
 */
#include "activities/raiders/RaidersViews.h"

#include "activities/raiders/RaidersExchanderView.h"
#include "activities/raiders/RaidersHistoryManager.h"
#include "activities/raiders/RaidersLotteryResultManager.h"
#include "activities/raiders/RaidersTipWindow.h"
#include "activities/raiders/RaidersViewaManager.h"
#include "engine/templates/TemplateRegistry.h"
#include "ui/ViewContoller.h"

void RaidersViews::Register() {
  using engine::TemplateRegistry;
  ViewContoller::RegisterTemplateComponents();  // the window frame and its simple tip
  // The screen and its panels are fetched by type from instantiated templates; without these
  // entries, Create would find no RaidersViewaManager and the panels would stay null.
  TemplateRegistry::Register<RaidersViewaManager>("RaidersViewaManager");
  TemplateRegistry::Register<RaidersExchanderView>("RaidersExchanderView");
  TemplateRegistry::Register<RaidersLotteryResultManager>("RaidersLotteryResultManager");
  TemplateRegistry::Register<RaidersDetailManager>("RaidersDetailManager");
  TemplateRegistry::Register<RaidersHistoryManager>("RaidersHistoryManager");
  // The history's rows have a component of their own, registered separately from the list that
  // holds them.
  TemplateRegistry::Register<RaidersHistoryItem>("RaidersHistoryItem");
  TemplateRegistry::Register<RaidersTipWindow>("RaidersTipWindow");
}
