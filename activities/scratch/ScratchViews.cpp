/*
 * Runs the Register of seven scratch views in turn, so that one call makes them all known. A
 * further view laid out by a template needs its own line here before it can be opened by id.
 */
#include "activities/scratch/ScratchViews.h"

#include "activities/scratch/ScratchCardMain.h"
#include "activities/scratch/ScratchCardRankView.h"
#include "activities/scratch/ScratchCardRule.h"
#include "activities/scratch/ScratchCardView.h"
#include "activities/scratch/ScratchCardWithdrawalView.h"
#include "activities/scratch/ScratchWidthdrwalRule.h"
#include "activities/scratch/VideoDoubleRewardView.h"

void ScratchViews::Register() {
  ScratchCardMain::Register();
  ScratchCardRankView::Register();
  ScratchCardRule::Register();
  ScratchCardView::Register();
  ScratchCardWithdrawalView::Register();
  ScratchWidthdrwalRule::Register();
  VideoDoubleRewardView::Register();
}
