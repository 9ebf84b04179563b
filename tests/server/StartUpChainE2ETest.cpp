// The game's own server client against this server: the headless game goes
// through server list, ban query, login and the login event, then its first
// heartbeat, on the development configuration of both sides.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/server/ServerProcess.h"
#include "tests/support/GameProcess.h"

namespace wstest {
namespace {

using namespace std::chrono_literals;

nlohmann::json AdminGet(int port, const std::string& path) {
  httplib::Client client("127.0.0.1", port);
  // The development token of etc/economy-server.dev.json.
  auto res =
      client.Get(path, httplib::Headers{{"Authorization", "Bearer dev-admin-token-not-for-production"}});
  if (!res) return nlohmann::json::object();
  return nlohmann::json::parse(res->body, nullptr, false);
}

TEST(StartUpChainE2ETest, GameLogsInAndItsHeartbeatIsAnswered) {
  const auto dir = std::filesystem::temp_directory_path() / ("ws-server-e2e-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ServerProcess server(std::string(WS_SOURCE_DIR) + "/etc/economy-server.dev.json",
                       "sqlite:" + (dir / "economy.db").string());
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;

  GameProcess game;
  ASSERT_TRUE(
      game.Start({"--config", std::string(WS_SOURCE_DIR) + "/etc/client.dev.json", "--server-list",
                  "http://127.0.0.1:" + std::to_string(server.Port()) + "/usercenter/getserverlist.php"}))
      << game.Error();
  // The heartbeat reply is the only one carrying these flags; the client logs it.
  bool heartbeat = false;
  for (int round = 0; round < 400 && !heartbeat; ++round) {
    (void)game.Client().Frames(10);
    heartbeat = game.Log().find("requestClaimCommissionPrize") != std::string::npos;
    if (!heartbeat) std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(heartbeat) << game.Log();
  auto cash = game.Client().State()["state"]["cash"];
  EXPECT_TRUE(cash.value("loggedIn", false)) << cash.dump();

  // On the server: one player, the first-login points and the login task's prize, all in the ledger.
  auto audit = AdminGet(server.AdminPort(), "/admin/audit");
  EXPECT_EQ(audit.value("players", 0), 1) << audit.dump();
  EXPECT_TRUE(audit["mismatches"].empty());
  auto player = AdminGet(server.AdminPort(), "/admin/player?id=1");
  EXPECT_EQ(player.value("score", -1), cash.value("points", -2)) << player.dump() << cash.dump();
  EXPECT_EQ(game.Log().find("DevPassPhrase15"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wstest
