/*
 * Turns the app config into client settings, builds the HTTP and scheduler adapters and creates
 * the client over them. The client receives both adapters as raw pointers, so this object keeps
 * them alive for as long as the client exists. Creation may yield no client; Client() and State()
 * then report null and the debug-log hook is not set.
 */
#include "app/wiring/ServerClientWiring.h"

#include "engine/Engine.h"
#include "net/LogGame.h"
#include "net/RedPacketData.h"
#include "net/engine/EngineHttpTransport.h"
#include "net/engine/EngineNetScheduler.h"
#include "storage/LocalSaveMgr.h"

ServerClientWiring::ServerClientWiring(const AppServices& services) {
  const AppConfig& config = services.config;
  wsnet::RedPacketSettings settings;
  settings.serverListUrl = config.ServerListUrl();
  settings.officialChannelId = config.GetString("net.officialChannelId");
  settings.testChannelId = config.GetString("net.testChannelId");
  settings.isOfficial = config.GetBool("net.isOfficial");
  settings.isPrintLog = config.GetBool("net.isPrintLog");
  settings.EncryptPWD = config.EncryptPWD();
  settings.appId = config.GetString("net.appId");
  settings.version = config.GetString("net.version", "1.0");
  settings.dataDir = config.DataDir();
  // The app-wide timeout is the fallback for when the "net" section sets none.
  settings.httpTimeoutSeconds = config.GetNumber("net.httpTimeoutSeconds", config.HttpTimeoutSeconds());
  m_transport = std::make_unique<wsnet::EngineHttpTransport>(services.http);
  m_scheduler = std::make_unique<wsnet::EngineNetScheduler>(services.engine.GetScheduler());
  m_client = wsnet::RedPacketData::Create(std::move(settings), {m_transport.get(), m_scheduler.get()});
  if (!m_client) return;
  m_hooks.Set(&LocalSaveMgr::SetDebugLog, [](std::string_view line) { wsnet::LogGame::Log(line); });
}

ServerClientWiring::~ServerClientWiring() {
  // The client goes before the transport and the scheduler, which it was given as raw pointers;
  // those two are destroyed after this body.
  m_hooks.RestoreAll();
  m_client.reset();
}

nlohmann::json ServerClientWiring::State() const {
  // JSON null means there is no client. A client that is merely logged out gives an object with
  // "loggedIn" false.
  if (!m_client) return nullptr;
  const wsnet::RedPacketData& client = *m_client;
  return nlohmann::json{{"loggedIn", client.IsLogin()},
                        {"entry", client.GetRedPacketEntry()},
                        {"maintenance", client.WebMaintenanceStatus()},
                        {"banLogin", client.GetIsBanLogin()},
                        {"points", client.GetAP()},
                        {"money", client.GetRMB()},
                        {"msgId", client.ScoreSessionIndex},
                        {"tickets", client.GetTicketCount()},
                        {"playerId", client.GetPalyerId()}};
}
