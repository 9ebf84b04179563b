#include "activities/redpacket/RedPacketViews.h"

#include "activities/buffs/BuffTimeMgr.h"
#include "activities/redpacket/FlyRedpack.h"
#include "activities/redpacket/RandRedpackView.h"
#include "activities/redpacket/UILevelUpRedView.h"
#include "activities/redpacket/UIOneYuanRedpack.h"
#include "activities/redpacket/UIRedGuide.h"
#include "engine/templates/TemplateRegistry.h"

void RedPacketViews::Register() {
  // The components of the views' templates.
  engine::TemplateRegistry::Register<UILevelUpRedView>("UILevelUpRedView");
  engine::TemplateRegistry::Register<UIOneYuanRedpack>("UIOneYuanRedpack");
  engine::TemplateRegistry::Register<RandRedpackView>("RandRedpackView");
  engine::TemplateRegistry::Register<UIRedGuide>("UIRedGuide");
  engine::TemplateRegistry::Register<UIRedRule>("UIRedRule");

  UILevelUpRedView::RegisterBuilder();
  UIOneYuanRedpack::RegisterBuilder();
  RandRedpackView::RegisterBuilder();
  UIRedGuide::RegisterBuilder();
  UIRedRule::RegisterBuilder();
  BuffTimeMgr::SetFlyPackAgain([] { FlyRedpack::WorkAgain(); });
}
