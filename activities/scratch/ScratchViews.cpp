#include "activities/scratch/ScratchViews.h"

#include "activities/scratch/ScratchCardRankView.h"
#include "activities/scratch/ScratchCardRule.h"
#include "activities/scratch/ScratchCardWithdrawalView.h"
#include "activities/scratch/ScratchWidthdrwalRule.h"

void ScratchViews::Register() {
  ScratchCardRankView::Register();
  ScratchCardRule::Register();
  ScratchCardWithdrawalView::Register();
  ScratchWidthdrwalRule::Register();
}
