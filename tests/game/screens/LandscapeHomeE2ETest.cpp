// End to end: the headless game in a 1280 x 720 window against the real
// economy server. Once the red-packet panel is on the home screen, it and
// every home button lie on the screen and none covers another; the shot is
// the published landscape home with the panel.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/EconomyServerProcess.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Spelled as a path below kCanvas. The packet and its close button are found by appending their
// names to this one.
constexpr const char* kLoginReward = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UILoginReward";
constexpr const char* kCanvas = "ShopCityLaunch/[Canvas]ShopCity";

// A default Box is all zeros and inactive. Find returns one when it gets no object, so callers see
// a missing object and a hidden one alike.
struct Box {
  float x = 0, y = 0, w = 0, h = 0;
  bool active = false;
};

class LandscapeHomeE2ETest : public ::testing::Test {
 protected:
  // The server starts first because the game is launched with its server list URL. Both configs
  // are the files from etc with a few values changed, written to m_dir, so the originals stay
  // untouched.
  void SetUp() override {
    std::ifstream in(wstest::SourceDir() + "/etc/economy-server.dev.json");
    json config = json::parse(in);
    config["limitedCond"]["advTriggerRate"] = 0.0;
    config["limitedCond"]["advInterstitialRate"] = 0.0;
    const std::string serverConfig = m_dir / "economy.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the server is started with its path.
    std::ofstream(serverConfig) << config.dump();
    std::string error;
    ASSERT_TRUE(m_server.Start(m_dir.Path().string(), error, serverConfig, m_server.Port())) << error;

    std::ifstream clientIn(wstest::SourceDir() + "/etc/client.dev.json");
    json client = json::parse(clientIn);
    // update merges these three keys and keeps whatever else standin holds, while the assignment
    // to game below replaces that whole object.
    client["ads"]["standin"].update({{"outcome", "complete"}, {"interstitial", "never"}, {"loadDelay", 0.0}});
    client["game"] = {{"seed", 5}};
    const std::string clientConfig = m_dir / "client.json";
    std::ofstream(clientConfig) << client.dump();
    m_game = std::make_unique<wstest::GameProcess>();
    ASSERT_TRUE(
        m_game->Start({"--config", clientConfig, "--server-list", m_server.ServerListUrl(), "--fixed-step-ms",
                       "50", "--window-size", "1280x720", "--data-dir", m_data.Path().string()}))
        << m_game->Error();
  }

  json State() { return m_game->Client().State()["state"]; }
  Box Find(const std::string& path) {
    const json reply = m_game->Client().Find(path);
    Box box;
    // A refused command, a reply without an object and a null object all give the inactive default
    // box.
    if (!reply.value("ok", false) || !reply.contains("object") || reply["object"].is_null()) return box;
    const json& o = reply["object"];
    const json& r = o["rect"];
    box = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>(),
           o.value("active", false)};
    return box;
  }
  // Runs five frames before each check, then sleeps 10 ms of real time so the separate server
  // process can answer. The default 300 rounds are up to 1500 frames and at least 3 s of sleep.
  // False means the condition never held, and the caller has to assert on it.
  bool Until(const std::function<bool()>& done, int rounds = 300) {
    for (int i = 0; i < rounds; ++i) {
      (void)m_game->Client().Frames(5);
      if (done()) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  void Click(const std::string& path) {
    const json reply = m_game->Client().Click(path);
    // A fatal failure here returns from Click only; the test body goes on to its next statement.
    ASSERT_TRUE(reply.value("ok", false)) << path << ": " << reply.dump();
    (void)m_game->Client().Frames(20);
  }
  void Screenshot(const std::string& name) {
    const char* dir = std::getenv("WS_SCREENSHOT_DIR");
    // An unset or empty variable falls back to the test's temporary folder.
    const std::filesystem::path folder = dir && *dir ? std::filesystem::path(dir) : m_dir.Path();
    std::filesystem::create_directories(folder);
    const json reply = m_game->Client().Command({{"cmd", "screenshot"}, {"path", (folder / name).string()}});
    EXPECT_TRUE(reply.value("ok", false)) << reply.dump();
  }

  // Members are destroyed in reverse order, so the game goes first, then the server, then the two
  // folders they were started with.
  wstest::TempDir m_dir{"ws-landscape-e2e"};
  wstest::TempDir m_data{"ws-landscape-data"};
  wstest::EconomyServerProcess m_server;
  std::unique_ptr<wstest::GameProcess> m_game;
};

TEST_F(LandscapeHomeE2ETest, RedPacketPanelFitsBesideTheHomeButtons) {
  ASSERT_TRUE(Until([&] { return State()["cash"].value("entry", false) && Find(kCanvas).active; }))
      << m_game->Log();
  // The first-login red packet: open it, then close it.
  const std::string packet = std::string(kLoginReward) + "/RedPacket";
  const std::string close = std::string(kLoginReward) + "/Panel/btnClose";
  // The wait is an if, not an assertion: when no packet shows within 60 rounds (300 frames), the
  // block is skipped and the test goes on. Once it has shown, opening and closing it must work.
  if (Until([&] { return Find(packet).active; }, 60)) {
    (void)m_game->Client().Frames(30);
    Click(packet);
    ASSERT_TRUE(Until([&] { return Find(close).active; }, 60)) << m_game->Log();
    Click(close);
    ASSERT_TRUE(Until([&] { return !Find(kLoginReward).active; }, 20));
  }
  ASSERT_TRUE(Until([&] { return State()["redpacket"].value("panelShown", false); })) << State().dump();
  ASSERT_TRUE(m_game->AnswerDailyCoins(wstest::GameProcess::DailyCoins::Collect)) << m_game->Error();
  (void)m_game->Client().Frames(40);

  const std::string home = "GameScene/Screens/Home/";
  const std::vector<std::string> paths = {home + "SoundButton",
                                          home + "SettingsButton",
                                          home + "DailyCard",
                                          home + "ModePanel",
                                          home + "DifficultyPanel",
                                          home + "Hint",
                                          home + "StartButton",
                                          home + "CoinWheelButton",
                                          home + "ChooseOfferwallManager",
                                          home + "ButtonRedPacket/Panel",
                                          "GameScene/TopBar/Coins"};
  std::vector<std::pair<std::string, Box>> shown;
  for (const std::string& path : paths) {
    const Box b = Find(path);
    // Inactive objects are left out of both checks. The two assertions after the loop make sure
    // that the red-packet panel and the start button were not among those skipped.
    if (!b.active) continue;
    shown.emplace_back(path, b);
    // Half a pixel of slack on each side absorbs rounding in the layout.
    EXPECT_GE(b.x, -0.5f) << path;
    EXPECT_GE(b.y, -0.5f) << path;
    EXPECT_LE(b.x + b.w, 1280.5f) << path;
    EXPECT_LE(b.y + b.h, 720.5f) << path;
  }
  ASSERT_TRUE(Find(home + "ButtonRedPacket/Panel").active);
  ASSERT_TRUE(Find(home + "StartButton").active);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const Box& a = shown[i].second;
      const Box& b = shown[j].second;
      // Strict comparisons let edges touch: a box from x 0 to 100 and one starting at x 100 do not
      // overlap, since 100 < 100 is false.
      const bool overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
      EXPECT_FALSE(overlap) << shown[i].first << " and " << shown[j].first;
    }
  }
  // Taken after the layout checks. Those are EXPECTs, so a misplaced or covered button still gets
  // its picture.
  Screenshot("home-redpacket-1280x720.png");
}

}  // namespace
