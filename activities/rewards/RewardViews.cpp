/*
 * Registers the reward component types by name and then the three reward windows by view id.
 */
#include "activities/rewards/RewardViews.h"

#include "activities/rewards/GainScoreView.h"
#include "activities/rewards/UIReborn.h"
#include "activities/rewards/UITaskCell.h"
#include "activities/rewards/UITaskView.h"
#include "engine/templates/TemplateRegistry.h"
#include "ui/ViewContoller.h"
#include "ui/kit/MoneyPopTip.h"

void RewardViews::Register() {
  // RedPacketViews registers the same type under the same name, so either set brings the tip with
  // it.
  engine::TemplateRegistry::Register<MoneyPopTip>("MoneyPopTip");  // the gain tip
  engine::TemplateRegistry::Register<GainScoreView>("GainScoreView");
  engine::TemplateRegistry::Register<UIReborn>("UIReborn");
  engine::TemplateRegistry::Register<UITaskView>("UITaskView");
  // A component only: it has no view id in the loop below.
  engine::TemplateRegistry::Register<UITaskCell>("UITaskCell");
  for (ENUM_VIEWS id : {ENUM_VIEWS::TASK_VIEW, ENUM_VIEWS::GainScore, ENUM_VIEWS::RedpacketReborn})
    ViewContoller::RegisterTemplateView(id);
}
