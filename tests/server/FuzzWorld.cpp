/*
 * Builds the economy server's route table in process, without a network listener, and logs one
 * player in. The constructor assembles configuration, clock, database, switches and tasks into the
 * services behind the routes, then keeps the session id from the login reply. Handle later puts
 * that id into JSON requests, enciphers them and passes them straight to the route table.
 */
#include "tests/server/FuzzWorld.h"

#include <unistd.h>

#include <filesystem>

#include "net/envelope/ReplyDict.h"
#include "net/envelope/RequestEnvelope.h"
#include "server/EconomyServer.h"
#include "server/config/EconomyConfig.h"
#include "server/db/Database.h"
#include "server/economy/ServerClock.h"
#include "server/economy/Switches.h"
#include "server/economy/TaskBook.h"
#include "tests/server/TestServer.h"

namespace wstest {
namespace {

nlohmann::ordered_json Config() {
  auto c = TestConfigJson();
  // A fuzzer sends far more requests than a player, so the device limits are set to 0.
  c["rateLimits"] = {{"loginPerDevice", 0}, {"payingPerDevice", 0}};
  c["events"].push_back({{"targetType", 100}, {"targetId", 2010}, {"points", 0}});
  // Tasks 52003 and 52005 are the ones that randomRedpack and oneYuan refer to below.
  c["tasks"].push_back(
      {{"taskId", 52003}, {"prize", 800}, {"targetType", 100}, {"targetId", 1001}, {"targetCount", 1}});
  c["tasks"].push_back(
      {{"taskId", 52005}, {"prize", 0}, {"targetType", 100}, {"targetId", 1003}, {"targetCount", 1}});
  c["levelPrizes"] = nlohmann::ordered_json::parse(R"({"minAppearInterval": 0, "maxAppearInterval": 0,
      "levelEventType": 1, "videoGrace": 1, "types": [
      {"type": 0, "dailyLimit": 3, "videoPlace": "CrossBoss",
       "prizes": [{"prizeId": 11, "level": 1, "prize": 500}, {"prizeId": 12, "level": 2, "prize": 700}]},
      {"type": 1, "prizes": [{"prizeId": 7, "level": 1, "prize": 2000}]}]})");
  c["randomRedpack"] = {{"taskId", 52003}, {"videoPlace", "4XRandomRed"}};
  c["oneYuan"] = {{"videoPlace", "yiyuan"}, {"taskId", 52005}};
  return c;
}

}  // namespace

// The order follows the dependencies. The header declares the members in the same order, so they
// are destroyed in reverse, routes first.
FuzzWorld::FuzzWorld() {
  std::string error;
  m_config = std::make_unique<wsserver::EconomyConfig>(*wsserver::EconomyConfig::Parse(Config().dump(), error));
  // Time stands still, so an input does not behave differently because of when it runs.
  m_clock = std::make_unique<wsserver::ServerClock>(480, [] { return std::int64_t{1797984000}; });
  // The process id keeps fuzzers running in parallel off each other's database.
  const auto file = std::filesystem::temp_directory_path() / ("ws-fuzz-" + std::to_string(::getpid()) + ".db");
  // SQLite's side files must go too, or they could be applied to the new database. Removing a
  // missing file is no error.
  for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + s);
  m_db = wsserver::Database::Open("sqlite:" + file.string(), 1, error);
  if (!m_db) __builtin_trap();
  m_switches = std::make_unique<wsserver::Switches>(*m_db, *m_clock);
  (void)m_switches->Initialise(*m_config, error);
  m_tasks = std::make_unique<wsserver::TaskBook>(*m_config);
  m_services = std::make_unique<wsserver::Services>(
      wsserver::Services{*m_config, *m_clock, *m_switches, *m_tasks, "http://x/"});
  m_routes = std::make_unique<wsserver::RouteTable>(*m_services, *m_db);
  wsserver::RegisterEconomyRoutes(*m_routes);
  m_paths = m_routes->Paths();
  m_paths.push_back("/nosuch.php");
  // The session id is still empty here, so the login body must not use $SID.
  auto login = Handle("/login.php",
                      R"({"appId":"com.test.wordsearch","deviceId":"fuzz","version":"1.0","channel":""})", true);
  auto reply = wsnet::ReplyDict::Parse(login.body);
  m_sid = reply ? reply->String("sid").value_or("") : "";
}

// Defined here because unique_ptr needs the complete types, which the header only declares.
FuzzWorld::~FuzzWorld() = default;

// Text that cannot be encoded becomes an empty form value and still reaches the route.
wsserver::RoutedReply FuzzWorld::Handle(const std::string& path, std::string data, bool json) {
  if (json) {
    for (auto at = data.find("$SID"); at != std::string::npos; at = data.find("$SID")) data.replace(at, 4, m_sid);
    data = wsnet::RequestEnvelope::Encode(data, kTestPass).value_or("");
  }
  return m_routes->Handle(path, data);
}

}  // namespace wstest
