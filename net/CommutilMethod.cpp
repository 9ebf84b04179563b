/*
 * Forwards each query to the current RedPacketData instance, or to NCommonHelper for time text.
 * The instance is fetched anew on every call and may be null; the queries then answer false, or 0
 * for GetAP, so callers need no check of their own.
 */
#include "net/CommutilMethod.h"

#include "net/NCommonHelper.h"
#include "net/RedPacketData.h"

namespace wsnet {

bool CommutilMethod::GetRedPacketEntry() {
  const RedPacketData* client = RedPacketData::Instance();
  return client != nullptr && client->GetRedPacketEntry();
}

int CommutilMethod::GetAP() {
  const RedPacketData* client = RedPacketData::Instance();
  return client ? client->GetAP() : 0;
}

bool CommutilMethod::CheckAPIsEnough(int index) {
  const RedPacketData* client = RedPacketData::Instance();
  return client != nullptr && client->CheckAPIsEnough(index);
}

bool CommutilMethod::IsRedpacketDataContainKey(int type) {
  const RedPacketData* client = RedPacketData::Instance();
  return client != nullptr && client->IsRedpacketDataContainKey(type);
}

std::string CommutilMethod::ParseTimeSeconds(std::int64_t t, int type) {
  return NCommonHelper::ParseTimeSeconds(t, type);
}

}  // namespace wsnet
