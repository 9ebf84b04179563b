#include "activities/redpacket/RedPacketViews.h"

#include "activities/buffs/BuffTimeMgr.h"
#include "activities/redpacket/ButtonRedPacket.h"
#include "activities/redpacket/FlyRedpack.h"
#include "activities/redpacket/RandRedpackView.h"
#include "activities/redpacket/UILevelUpRedView.h"
#include "activities/redpacket/UIOneYuanRedpack.h"
#include "activities/redpacket/UIRedGuide.h"
#include "engine/templates/TemplateRegistry.h"
#include "ui/kit/MoneyPopTip.h"

void RedPacketViews::Register() {
  // The components of the views' templates.
  engine::TemplateRegistry::Register<MoneyPopTip>("MoneyPopTip");  // the gain tip
  engine::TemplateRegistry::Register<ButtonRedPacket>("ButtonRedPacket");
  engine::TemplateRegistry::Register<FlyRedpack>("FlyRedpack");
  engine::TemplateRegistry::Register<UILevelUpRedView>("UILevelUpRedView");
  engine::TemplateRegistry::Register<UIOneYuanRedpack>("UIOneYuanRedpack");
  engine::TemplateRegistry::Register<RandRedpackView>("RandRedpackView");
  engine::TemplateRegistry::Register<UIRedGuide>("UIRedGuide");
  engine::TemplateRegistry::Register<UIRedRule>("UIRedRule");
  BuffTimeMgr::SetFlyPackAgain([] { FlyRedpack::WorkAgain(); });
}
