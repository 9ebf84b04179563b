#include "activities/scratch/ScratchViews.h"

#include "activities/scratch/ScratchCardRankView.h"
#include "activities/scratch/ScratchWidthdrwalRule.h"

void ScratchViews::Register() {
  ScratchCardRankView::Register();
  ScratchWidthdrwalRule::Register();
}
