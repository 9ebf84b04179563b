/*
 * Passes the level-prize request on to the shared LevelRedData instance.
 */
#include "activities/redpacket/RedPacketCashHooks.h"

#include "activities/redpacket/LevelRedData.h"

void RedPacketCashHooks::SendGetLevePrizeRequest(int type) {
  LevelRedData::Instance().SendGetLevePrizeRequest(type);
}
