// The start-up chain over the engine's HTTP client (libcurl) against the
// scripted loopback server: the real form encoding end to end.
#include <gtest/gtest.h>

#include "engine/http/HttpClient.h"
#include "net/NetTimedCalls.h"
#include "net/RedPacketData.h"
#include "net/engine/EngineHttpTransport.h"
#include "tests/net/support/FakeClient.h"
#include "tests/net/support/ScriptedServer.h"

namespace wsnet {
namespace {

using namespace test;

// Drives the real client through server list, ban query and login, with scripted replies queued by
// path before the client is created.
TEST(EngineHttpTransportTest, LogsInThroughTheEngineClient) {
  UserDefault::UseMemoryStore();
  ScriptedServer server(kPass);
  const std::string prefix = server.BaseUrl() + "/eco/";
  // The urlPrefix in this reply points back at the same server, so the calls that follow arrive
  // under /eco/ on the loopback port.
  server.Queue("/usercenter/getserverlist.php",
               R"({"result":"success","isWhite":false,"serverList":[{"status":"0","urlPrefix":")" + prefix +
                   R"("}]})");
  server.Queue("/eco/queryredeemban.php", R"({"result":"success","isBan":false})");
  server.Queue("/eco/login.php", LoginReply(4321, 3));
  server.Queue("/eco/event.php", "not json", 500);

  engine::HttpClient http({5.0, "test"});
  EngineHttpTransport transport(http);
  NetTimedCalls timed;
  // The last three collaborators are null, so the login path has to work without them.
  auto client = RedPacketData::Create(TestSettings(server.BaseUrl() + "/usercenter/getserverlist.php"),
                                      {&transport, &timed, nullptr, nullptr, nullptr});
  ASSERT_TRUE(client);
  // Nothing arrives unless the client is pumped. The loop goes on past the login while a transfer
  // is in flight, so that the event reply is in before the checks, and stops after 200 rounds if
  // the login never comes.
  for (int i = 0; i < 200 && (http.InFlight() > 0 || !client->IsLogin()); ++i) http.Pump(20);

  EXPECT_TRUE(client->IsLogin());
  EXPECT_EQ(client->GetAP(), 4321);
  EXPECT_EQ(server.RequestsTo("/eco/login.php"),
            (std::vector<std::string>{
                R"({"appId":"com.test.ws","deviceId":"dev-1","version":"1.2","channel":""})"}));
  EXPECT_EQ(server.CountTo("/eco/event.php"), 1);
  EXPECT_EQ(client->ScoreSessionIndex, 3);  // the failed event reply changed nothing
}

}  // namespace
}  // namespace wsnet
