// End to end: a new player's first start against the real economy server
// opens the first-login red packet (not a placeholder); one tap opens it
// with the starting money, and closing it lets the game begin.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/support/ChildProcess.h"
#include "tests/support/EconomyServerProcess.h"
#include "tests/support/GameProcess.h"
#include "tests/support/Ports.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Scene path of the view. The test appends child paths to it, and a null lookup of the bare path
// means that the view is gone.
constexpr const char* kView = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UILoginReward";

class LoginRewardE2ETest : public ::testing::Test {
 protected:
  // The server has to run before the game starts, because the game gets the server list address on
  // its command line. The client config is the development one with a fixed seed, written as a
  // copy into the temp directory so that the source file stays untouched.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(m_server.Start(m_dir.Path().string(), error)) << error;
    std::ifstream in(wstest::SourceDir() + "/etc/client.dev.json");
    json config = json::parse(in);
    config["game"] = {{"seed", 5}};
    const std::string path = m_dir / "client.json";
    // The unnamed stream is closed at the end of this statement, so the config is on disk before
    // the game is started with it.
    std::ofstream(path) << config.dump();
    ASSERT_TRUE(
        m_game.Start({"--config", path, "--server-list", m_server.ServerListUrl(), "--fixed-step-ms", "50"}))
        << m_game.Error();
  }

  json State() { return m_game.Client().State()["state"]; }
  // Gives a null value when the reply is not ok, which lets callers check for absence with
  // is_null().
  json Find(const std::string& path) {
    json reply = m_game.Client().Find(path);
    return reply.value("ok", false) ? reply["object"] : json();
  }
  // A missing object counts as inactive, so a false result does not tell hidden from absent.
  bool Active(const std::string& path) {
    const json o = Find(path);
    return o.is_object() && o.value("active", false);
  }
  // The condition is checked after every five frames. At the 50 ms step that is 0.25 s of game
  // time a round, so the default 300 rounds allow 75 s. The short real sleep gives the server
  // process time to answer between rounds.
  bool Until(const std::function<bool()>& done, int rounds = 300) {
    for (int i = 0; i < rounds; ++i) {
      (void)m_game.Client().Frames(5);
      if (done()) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  void Click(const std::string& path) {
    json reply = m_game.Client().Click(path);
    ASSERT_TRUE(reply.value("ok", false)) << path << ": " << reply.dump();
    // A click can be accepted and still land on nothing, so the hit object is checked apart from
    // the ok flag.
    ASSERT_FALSE(reply.value("hit", json()).is_null()) << path << " was not hit";
  }
  // Into WS_SCREENSHOT_DIR when set (docs/screenshots/ holds the published
  // ones), else next to the test's files.
  void Screenshot(const std::string& name) {
    const char* dir = std::getenv("WS_SCREENSHOT_DIR");
    // An empty variable is treated like an unset one.
    const std::filesystem::path folder = dir && *dir ? std::filesystem::path(dir) : m_dir.Path();
    std::filesystem::create_directories(folder);
    json reply = m_game.Client().Command({{"cmd", "screenshot"}, {"path", (folder / name).string()}});
    EXPECT_TRUE(reply.value("ok", false)) << reply.dump();
  }

  // Members are destroyed in reverse order: the game goes first, then the server, and the
  // directory both were given goes last.
  wstest::TempDir m_dir{"ws-login-e2e"};
  wstest::EconomyServerProcess m_server;
  wstest::GameProcess m_game;
};

TEST_F(LoginRewardE2ETest, FirstStartShowsTheRedPacketAndClosingLetsTheGameBegin) {
  ASSERT_TRUE(Until([&] { return Active(std::string(kView) + "/RedPacket"); })) << State().dump() << "\n"
                                                                                << m_game.Log();
  EXPECT_TRUE(Find(std::string(kView) + "/Panel/Ok").is_null()) << "the placeholder's panel";
  EXPECT_FALSE(Active(std::string(kView) + "/Panel"));
  (void)m_game.Client().Frames(30);  // the pop-in is over
  Screenshot("login-reward-closed.png");

  Click(std::string(kView) + "/RedPacket");
  ASSERT_TRUE(Until([&] { return Active(std::string(kView) + "/Panel/btnClose"); }, 40)) << m_game.Log();
  EXPECT_FALSE(Active(std::string(kView) + "/RedPacket"));
  // The starting money, two decimals, in the text table's unit.
  const std::string shown = Find(std::string(kView) + "/Panel/labMoney").value("text", "");
  double money = 0.0;
  int used = 0;
  // The %n stores how many characters the number took and does not count as a conversion, so a
  // good parse returns 1.
  ASSERT_EQ(std::sscanf(shown.c_str(), "%lf%n", &money, &used), 1) << shown;
  EXPECT_GT(money, 0.0) << "a first login with a starting balance";
  // For "1.23 USD" the number takes 4 characters and the point is at index 1, which is 4 - 3. Text
  // without a point yields npos and fails.
  EXPECT_EQ(shown.find('.'), static_cast<std::size_t>(used - 3)) << shown;
  Screenshot("login-reward.png");

  Click(std::string(kView) + "/Panel/btnClose");
  ASSERT_TRUE(Until([&] { return Find(kView).is_null(); }, 20));
  ASSERT_TRUE(Until(
      [&] {
        // The file is opened afresh each round and parsed without exceptions, so a missing or
        // half-written file is discarded and tried again.
        std::ifstream in(m_game.DataDir() / "UserDefault.json");
        const json stored = json::parse(in, nullptr, false);
        return !stored.is_discarded() && stored["values"].value("IS_FIRST_LOGIN", json()) == json{{"i", 2}};
      },
      20))
      << "the first login is marked done";
  EXPECT_TRUE(Find(std::string(kView)).is_null());
}

}  // namespace
