/*
 * Forwards both calls to shared objects: without a client the entry counts as closed, without a
 * view controller nothing opens.
 */
#include "activities/redpacket/LevelRedPacketEntry.h"

#include "net/RedPacketData.h"
#include "ui/ViewContoller.h"

bool LevelRedPacketEntry::GetRedPacketEntry() {
  auto* client = wsnet::RedPacketData::Instance();
  return client != nullptr && client->GetRedPacketEntry();
}

void LevelRedPacketEntry::CreateLevelRedpackView() {
  if (ViewContoller* controller = ViewContoller::instance()) controller->CreateView(ENUM_VIEWS::LevelRedpack);
}
