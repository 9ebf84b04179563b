// The game's server client against the real economy server: headless game
// with the automation port, server on a temporary database.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/ChildProcess.h"
#include "tests/support/EconomyServerProcess.h"
#include "tests/support/GameProcess.h"
#include "tests/support/Ports.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace std::chrono_literals;

TEST(ServerClientE2ETest, LogsInAndShowsTheServersPoints) {
  wstest::TempDir dir("ws-net-e2e");
  wstest::EconomyServerProcess server;
  std::string error;
  ASSERT_TRUE(server.Start(dir.Path().string(), error)) << error;

  wstest::GameProcess game;
  ASSERT_TRUE(game.Start(
      {"--config", wstest::SourceDir() + "/etc/client.dev.json", "--server-list", server.ServerListUrl()}))
      << game.Error();

  // Replies arrive in real time; each round runs a few frames that pump them.
  nlohmann::json cash;
  for (int round = 0; round < 200; ++round) {
    (void)game.Client().Frames(5);
    cash = game.Client().State()["state"]["cash"];
    if (cash.value("loggedIn", false) && cash.value("msgId", 0) >= 2) break;
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_TRUE(cash.value("loggedIn", false)) << cash.dump() << "\n" << game.Log();
  EXPECT_TRUE(cash.value("entry", false));
  EXPECT_FALSE(cash.value("maintenance", true));
  // The login event's reply carried a newer index than the login itself.
  EXPECT_GE(cash.value("msgId", 0), 2);
  EXPECT_GT(cash.value("points", 0), 0);
  EXPECT_NEAR(cash.value("money", -1.0), cash.value("points", 0) / 10000.0, 1e-6);
  EXPECT_EQ(game.Log().find("DevPassPhrase15"), std::string::npos);  // the pass phrase is never logged
}

}  // namespace
