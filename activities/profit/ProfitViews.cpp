/*
 * Ties the dividend views to the engine in one call: first the component classes under the names
 * given here, then the view ids the controller opens from templates. The two lists are kept by
 * hand and do not match one to one.
 */
#include "activities/profit/ProfitViews.h"

#include "activities/profit/ProfitAssistantView.h"
#include "activities/profit/ProfitCloseTip.h"
#include "activities/profit/ProfitCompoundView.h"
#include "activities/profit/ProfitGainView.h"
#include "activities/profit/ProfitInfoView.h"
#include "activities/profit/ProfitMainView.h"
#include "activities/profit/ProfitRankCellView.h"
#include "activities/profit/ProfitRankView.h"
#include "activities/profit/ProfitShareView.h"
#include "activities/profit/ProfitWithdrawView.h"
#include "engine/templates/TemplateRegistry.h"
#include "ui/ViewContoller.h"

// Must run before one of these views is opened. A new view needs its component in the first list
// and its id in the loop.
void ProfitViews::RegisterBuilders() {
  engine::TemplateRegistry::Register<ProfitMainView>("ProfitMainView");
  engine::TemplateRegistry::Register<ProfitCompoundView>("ProfitCompoundView");
  engine::TemplateRegistry::Register<ProfitInfoView>("ProfitInfoView");
  engine::TemplateRegistry::Register<ProfitShareView>("ProfitShareView");
  engine::TemplateRegistry::Register<ProfitRankView>("ProfitRankView");
  engine::TemplateRegistry::Register<ProfitRankCellView>("ProfitRankCellView");
  engine::TemplateRegistry::Register<ProfitGainView>("ProfitGainView");
  engine::TemplateRegistry::Register<ProfitWithdrawView>("ProfitWithdrawView");
  engine::TemplateRegistry::Register<ProfitAssistantView>("ProfitAssistantView");
  engine::TemplateRegistry::Register<ProfitCloseTip>("ProfitCloseTip");
  // Twelve ids stand against ten components: ProfitInfoView and ProfitRankCellView have no id of
  // their own name, while Earnings, Details, DetailFriend and WithDrwDetailView have no component
  // of theirs.
  for (ENUM_VIEWS id :
       {ENUM_VIEWS::ProfitMain, ENUM_VIEWS::ProfitCompound, ENUM_VIEWS::ProfitEarnings,
        ENUM_VIEWS::ProfitDetails, ENUM_VIEWS::ProfitShare, ENUM_VIEWS::ProfitRank, ENUM_VIEWS::ProfitGain,
        ENUM_VIEWS::ProfitWithdraw, ENUM_VIEWS::ProfitAssistant, ENUM_VIEWS::ProfitDetailFriend,
        ENUM_VIEWS::ProfitWithDrwDetailView, ENUM_VIEWS::ProfitCloseTip})
    ViewContoller::RegisterTemplateView(id);
}
