#include "net/LogGame.h"

#include "engine/log/Log.h"
#include "net/RedPacketData.h"

namespace wsnet {

bool LogGame::Enabled() {
  const RedPacketData* client = RedPacketData::Instance();
  return client != nullptr && client->isPrintLog;
}

void LogGame::Log(std::string_view line) {
  if (Enabled()) wslog::Write(wslog::Level::Info, line);
}

void LogGame::LogWarning(std::string_view line) {
  if (Enabled()) wslog::Write(wslog::Level::Warning, line);
}

void LogGame::LogError(std::string_view line) {
  if (Enabled()) wslog::Write(wslog::Level::Error, line);
}

}  // namespace wsnet
