#include "activities/scratch/ScratchViews.h"

#include "activities/scratch/ScratchWidthdrwalRule.h"

void ScratchViews::Register() {
  ScratchWidthdrwalRule::Register();
}
