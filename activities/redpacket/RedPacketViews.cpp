#include "activities/redpacket/RedPacketViews.h"

#include "activities/buffs/BuffTimeMgr.h"
#include "activities/redpacket/FlyRedpack.h"
#include "activities/redpacket/RandRedpackView.h"
#include "activities/redpacket/UILevelUpRedView.h"
#include "activities/redpacket/UIOneYuanRedpack.h"
#include "activities/redpacket/UIRedGuide.h"
#include "activities/rewards/GainScoreView.h"
#include "activities/rewards/UIReborn.h"
#include "activities/rewards/UITaskView.h"

void RedPacketViews::Register() {
  UILevelUpRedView::RegisterBuilder();
  UIOneYuanRedpack::RegisterBuilder();
  RandRedpackView::RegisterBuilder();
  UIRedGuide::RegisterBuilder();
  UIRedRule::RegisterBuilder();
  GainScoreView::RegisterBuilder();
  UIReborn::RegisterBuilder();
  UITaskView::RegisterBuilder();
  BuffTimeMgr::SetFlyPackAgain([] { FlyRedpack::WorkAgain(); });
}
