// Fuzzes the request path of the economy server: the "data" field through
// hex, RC4 and JSON decoding into every handler, on a real SQLite file.
// Byte 0 picks the endpoint; with bit 0 of byte 1 set the rest is taken as
// the JSON text (enciphered here, so the handlers see it), else as the raw
// form value.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "net/envelope/RequestEnvelope.h"
#include "server/config/EconomyConfig.h"
#include "server/db/Database.h"
#include "server/economy/ServerClock.h"
#include "server/economy/Switches.h"
#include "server/economy/TaskBook.h"
#include "server/endpoints/AccountEndpoints.h"
#include "server/endpoints/PointsEndpoints.h"
#include "server/endpoints/RebornEndpoint.h"
#include "server/endpoints/RedeemEndpoints.h"
#include "server/endpoints/SessionEndpoints.h"
#include "server/endpoints/VideoEndpoints.h"
#include "server/http/RouteTable.h"
#include "tests/server/TestServer.h"

namespace {

const char* const kPaths[] = {"/usercenter/getserverlist.php",
                              "/queryredeemban.php",
                              "/login.php",
                              "/heartbeat.php",
                              "/queryversionupdate.php",
                              "/getnoticelist.php",
                              "/getlimitedcond.php",
                              "/queryauthentication.php",
                              "/bindweixin.php",
                              "/event.php",
                              "/updateevent.php",
                              "/redeem.php",
                              "/getredeemrecord.php",
                              "/getchangescorerecord.php",
                              "/getredeembonusrecord.php",
                              "/rebornscore.php",
                              "/watchvideo.php",
                              "/getvideobuffdata.php",
                              "/nosuch.php"};

struct World {
  wsserver::EconomyConfig config;
  wsserver::ServerClock clock{480, [] { return std::int64_t{1797984000}; }};
  std::unique_ptr<wsserver::Database> db;
  std::unique_ptr<wsserver::Switches> switches;
  std::unique_ptr<wsserver::TaskBook> tasks;
  std::unique_ptr<wsserver::Services> services;
  std::unique_ptr<wsserver::RouteTable> routes;
  std::string sid;

  World() {
    wslog::SetSink([](wslog::Level, std::string_view) {});
    std::string error;
    config = *wsserver::EconomyConfig::Parse(wstest::TestConfigJson().dump(), error);
    const auto file =
        std::filesystem::temp_directory_path() / ("ws-fuzz-" + std::to_string(::getpid()) + ".db");
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + s);
    db = wsserver::Database::Open("sqlite:" + file.string(), 1, error);
    if (!db) __builtin_trap();
    switches = std::make_unique<wsserver::Switches>(*db, clock);
    (void)switches->Initialise(config, error);
    tasks = std::make_unique<wsserver::TaskBook>(config);
    services = std::make_unique<wsserver::Services>(
        wsserver::Services{config, clock, *switches, *tasks, "http://x/"});
    routes = std::make_unique<wsserver::RouteTable>(*services, *db);
    wsserver::SessionEndpoints::Register(*routes);
    wsserver::AccountEndpoints::Register(*routes);
    wsserver::PointsEndpoints::Register(*routes);
    wsserver::RedeemEndpoints::Register(*routes);
    wsserver::RebornEndpoint::Register(*routes);
    wsserver::VideoEndpoints::Register(*routes);
    // One logged-in player, so session routes reach their handlers.
    auto login = wsnet::RequestEnvelope::Encode(
        R"({"appId":"com.test.wordsearch","deviceId":"fuzz","version":"1.0","channel":""})",
        wstest::kTestPass);
    auto reply = wsnet::ReplyDict::Parse(routes->Handle("/login.php", *login).body);
    sid = reply ? reply->String("sid").value_or("") : "";
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World world;
  if (size < 2) return 0;
  const char* path = kPaths[data[0] % (sizeof kPaths / sizeof kPaths[0])];
  std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
  std::string form = rest;
  if (data[1] & 1) {
    // "$SID" in the text becomes the live session id.
    for (auto at = rest.find("$SID"); at != std::string::npos; at = rest.find("$SID"))
      rest.replace(at, 4, world.sid);
    form = wsnet::RequestEnvelope::Encode(rest, wstest::kTestPass).value_or("");
  }
  const auto reply = world.routes->Handle(path, form);
  // Every answer is a JSON object with a result.
  auto parsed = wsnet::ReplyDict::Parse(reply.body);
  if (!parsed || !parsed->Has("result")) __builtin_trap();
  return 0;
}
