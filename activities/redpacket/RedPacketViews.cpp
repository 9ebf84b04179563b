/*
 * Makes the red-packet views known to the engine in two steps: component types are registered by
 * name, then view ids with the view controller. Last, it gives the buff timer the callback that
 * sets the flying packet to work again.
 */
#include "activities/redpacket/RedPacketViews.h"

#include "activities/redpacket/ButtonRedPacket.h"
#include "activities/redpacket/FlyRedpack.h"
#include "activities/redpacket/RandRedpackView.h"
#include "activities/redpacket/UILevelUpRedView.h"
#include "activities/redpacket/UIOneYuanRedpack.h"
#include "activities/redpacket/UIRedGuide.h"
#include "countdowns/BuffTimeMgr.h"
#include "engine/templates/TemplateRegistry.h"
#include "ui/ViewContoller.h"
#include "ui/kit/MoneyPopTip.h"

void RedPacketViews::Register() {
  // The components of the views' templates.
  engine::TemplateRegistry::Register<MoneyPopTip>("MoneyPopTip");  // the gain tip
  // The string is the key for the component type, so a template has to use exactly this name.
  engine::TemplateRegistry::Register<ButtonRedPacket>("ButtonRedPacket");
  engine::TemplateRegistry::Register<FlyRedpack>("FlyRedpack");
  engine::TemplateRegistry::Register<UILevelUpRedView>("UILevelUpRedView");
  engine::TemplateRegistry::Register<UIOneYuanRedpack>("UIOneYuanRedpack");
  engine::TemplateRegistry::Register<RandRedpackView>("RandRedpackView");
  engine::TemplateRegistry::Register<UIRedGuide>("UIRedGuide");
  engine::TemplateRegistry::Register<UIRedRule>("UIRedRule");
  // These ids are the windows opened through the controller. ButtonRedPacket, FlyRedpack and
  // MoneyPopTip are registered above as components but get no view id here.
  for (ENUM_VIEWS id : {ENUM_VIEWS::LevelRedpack, ENUM_VIEWS::OneYuanRedpack, ENUM_VIEWS::RandRedpack,
                        ENUM_VIEWS::RedGuide, ENUM_VIEWS::RedRuleView})
    ViewContoller::RegisterTemplateView(id);
  // The callback captures no object, so it does not depend on the lifetime of a particular packet.
  BuffTimeMgr::SetFlyPackAgain([] { FlyRedpack::WorkAgain(); });
}
