// End to end: the headless game against the real economy server. A board
// is completed, the level red packet opens, the stand-in video completes,
// the server pays its own prize, the panel shows the new balance and the
// gain tip appears; the points live on the server across a restart of both
// programs. With the day's video allowance used up the player gets the
// "NoVideoDes" message and nothing is paid.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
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

// The tests address scene objects by these paths, given to the game as plain strings. A node
// renamed in a view's layout therefore shows up at run time, as a failed click or a wait that runs
// out.
constexpr const char* kCanvas = "ShopCityLaunch/[Canvas]ShopCity";
constexpr const char* kCenter = "ShopCityLaunch/[Canvas]ShopCity/centerContainer";
constexpr const char* kLoginReward = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UILoginReward";
constexpr const char* kLevelView = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UILevelUpRedView";
constexpr const char* kLevelVideo =
    "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UILevelUpRedView/Panel/btnVideo";
constexpr const char* kLevelSure =
    "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UILevelUpRedView/Panel/btnSure";
constexpr const char* kMessageBox = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UIMessageTip";
constexpr const char* kTaskView = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UITaskView";
constexpr const char* kPanelMain = "GameScene/Screens/Home/ButtonRedPacket/Panel/buttonmain";
constexpr const char* kStart = "GameScene/Screens/Home/StartButton";
constexpr const char* kCategory0 = "GameScene/Screens/Main/Scroll/Content/category_0";
constexpr const char* kClaim = "GameScene/Popups/CompletePopup/Panel/ClaimButton";
constexpr const char* kBack = "GameScene/TopBar/BackButton";

// Each test gets its own directories, one for the server and one for the game's data. Both last
// for the whole test, so a second StartServer and StartGame work on what the first pair left
// there. StartServer must come first, because StartGame asks the server object for its list URL.
class RedPacketE2ETest : public ::testing::Test {
 protected:
  // The development economy with a change; no interstitial stands in for a video.
  void StartServer(const std::function<void(json&)>& change = {}) {
    std::ifstream in(wstest::SourceDir() + "/etc/economy-server.dev.json");
    json config = json::parse(in);
    config["limitedCond"]["advTriggerRate"] = 0.0;
    config["limitedCond"]["advInterstitialRate"] = 0.0;
    // The test's change runs last, so it can override even the two rates above. An empty
    // std::function must be skipped, as calling it would throw.
    if (change) change(config);
    const std::string path = m_dir / "economy.json";
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before the server is started on it.
    std::ofstream(path) << config.dump();
    std::string error;
    ASSERT_TRUE(m_server.Start(m_dir.Path().string(), error, path, m_server.Port())) << error;
  }
  void StopServer() { (void)m_server.Stop(); }

  void StartGame() {
    std::ifstream in(wstest::SourceDir() + "/etc/client.dev.json");
    json config = json::parse(in);
    config["ads"]["standin"].update({{"outcome", "complete"},
                                     {"duration", 1.0},
                                     {"availability", "always"},
                                     {"interstitial", "never"},
                                     {"loadDelay", 0.0}});
    config["game"] = {{"seed", 5}};
    const std::string path = m_dir / "client.json";
    std::ofstream(path) << config.dump();
    const std::string list = m_server.ServerListUrl();
    m_game = std::make_unique<wstest::GameProcess>();
    // With a fixed step of 50 ms, frame counts translate into game time: the 20 frames a click
    // settles for are 1 s, however fast the machine runs them.
    ASSERT_TRUE(m_game->Start({"--config", path, "--server-list", list, "--fixed-step-ms", "50", "--data-dir",
                               m_data.Path().string()}))
        << m_game->Error();
  }

  json State() { return m_game->Client().State()["state"]; }
  json RedPacket() { return State()["redpacket"]; }
  // Missing points read as -1, which differs from a real balance of 0, so a wait for a balance
  // cannot end before one is there.
  int Points() { return State()["cash"].value("points", -1); }
  // An object counts only when the command succeeded, it was found and it is not reported
  // inactive. A hidden button is thus the same as a missing one to the callers.
  bool Exists(const std::string& path) {
    json reply = m_game->Client().Find(path);
    return reply.value("ok", false) && reply.contains("object") && !reply["object"].is_null() &&
           reply["object"].value("active", true);
  }
  // Runs 5 frames before each check and gives up after the last round. The default 300 rounds
  // allow 1500 frames, 75 s of game time, and 60 rounds allow 15 s.
  bool Until(const std::function<bool()>& done, int rounds = 300) {
    for (int i = 0; i < rounds; ++i) {
      (void)m_game->Client().Frames(5);
      if (done()) return true;
      // The server is another process and needs real time to answer, which frames run at full
      // speed would not give it.
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  // Returns void because gtest's ASSERT macros leave the enclosing function with a plain return.
  void Click(const std::string& path, int settle = 20) {
    json reply = m_game->Client().Click(path);
    ASSERT_TRUE(reply.value("ok", false)) << path << ": " << reply.dump();
    // The command can succeed without the click landing on anything, so "hit" is checked as well.
    // A reply without that key counts as no hit.
    ASSERT_FALSE(reply.value("hit", json()).is_null()) << path << " was not hit";
    (void)m_game->Client().Frames(settle);
  }
  // Into WS_SCREENSHOT_DIR when set (docs/screenshots/ holds the published
  // ones), else next to the test's files.
  void Screenshot(const std::string& name) {
    const char* dir = std::getenv("WS_SCREENSHOT_DIR");
    // A variable that is set but empty counts as unset; the null test has to come before the first
    // character is read.
    const std::filesystem::path folder = dir && *dir ? std::filesystem::path(dir) : m_dir.Path();
    std::filesystem::create_directories(folder);
    const std::string path = (folder / name).string();
    json reply = m_game->Client().Command({{"cmd", "screenshot"}, {"path", path}});
    EXPECT_TRUE(reply.value("ok", false)) << reply.dump();
  }
  void LogInAndOpenTheEntry() {
    ASSERT_TRUE(Until([&] { return State()["cash"].value("entry", false) && Exists(kCanvas); }))
        << State().dump() << "\n"
        << m_game->Log();
    // The first-login red packet (first start only): tap it open, then close it.
    const std::string packet = std::string(kLoginReward) + "/RedPacket";
    const std::string close = std::string(kLoginReward) + "/Panel/btnClose";
    // Not asserted on purpose: when no packet shows up within the 60 rounds, the step is skipped
    // and the login goes on.
    if (Until([&] { return Exists(packet); }, 60)) {
      (void)m_game->Client().Frames(30);
      Click(packet);
      ASSERT_TRUE(Until([&] { return Exists(close); }, 60)) << m_game->Log();
      Click(close);
      ASSERT_TRUE(Until([&] { return !Exists(kLoginReward); }, 20));
    }
    ASSERT_TRUE(Until([&] { return RedPacket().value("panelShown", false); })) << State().dump();
    ASSERT_TRUE(m_game->AnswerDailyCoins(wstest::GameProcess::DailyCoins::Collect)) << m_game->Error();
  }
  // Starts from the home screen and solves the board from the game's own state: each placement
  // gives the two points to drag between, so no layout is written down here.
  void CompleteABoard() {
    Click(kStart);
    Click(kCategory0);
    ASSERT_TRUE(Until([&] {
      const json g = State()["game"];
      return g.value("boardState", "") == "BoardActive" && !g["board"].is_null();
    })) << State().dump();
    // The loop needs this named copy. State() returns a temporary, and a range-for over a
    // subscript of it would, before C++23, refer to destroyed data.
    const json game = State()["game"];
    for (const json& p : game["board"]["placements"]) {
      json reply = m_game->Client().Command(
          {{"cmd", "drag"}, {"from", p["startPoint"]}, {"to", p["endPoint"]}, {"steps", 6}});
      ASSERT_TRUE(reply.value("ok", false)) << reply.dump();
      (void)m_game->Client().Frames(1);
    }
    ASSERT_TRUE(Until([&] { return State()["game"].value("boardState", "") == "Completed"; }, 60));
  }
  // 10000 points make one dollar, so 12345 points give "1.23 USD" and the 500 point prize is worth
  // 0.05 USD.
  static std::string Money(int points) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f USD", points / 10000.0);
    return text;
  }

  // Members are destroyed in reverse order, so the game and the server objects go before the
  // directories they work in.
  wstest::TempDir m_dir{"ws-redpacket-e2e"};
  wstest::TempDir m_data{"ws-redpacket-data"};
  wstest::EconomyServerProcess m_server;
  std::unique_ptr<wstest::GameProcess> m_game;
};

TEST_F(RedPacketE2ETest, LevelRedPacketIsPaidByTheServerAndThePointsSurviveARestart) {
  StartServer();
  StartGame();
  LogInAndOpenTheEntry();
  // Read only after the login packet and the daily coins are dealt with, so that neither can shift
  // the baseline the prize is measured from.
  const int before = Points();
  ASSERT_GT(before, 0);
  EXPECT_EQ(RedPacket()["panelMoney"], Money(before));
  Screenshot("redpacket-panel.png");

  CompleteABoard();
  ASSERT_TRUE(Until([&] { return Exists(kLevelVideo); }, 60)) << State().dump() << m_game->Log();
  (void)m_game->Client().Frames(30);
  Screenshot("level-red-packet.png");
  // Settles for only 5 frames, 0.25 s, which is less than the 1 s the video lasts.
  Click(kLevelVideo, 5);

  // The stand-in video plays for a second, then the server pays the first
  // level prize of the development economy (500 points).
  ASSERT_TRUE(Until([&] { return Points() == before + 500; })) << State().dump() << m_game->Log();
  ASSERT_TRUE(Until([&] { return Exists(kLevelSure); }, 60)) << "the result view";
  EXPECT_GE(RedPacket().value("gainTips", 0), 1) << "the gain tip";
  (void)m_game->Client().Frames(50);  // the gain tip has gone
  Screenshot("level-red-packet-paid.png");
  Click(kLevelSure);
  EXPECT_FALSE(Exists(kLevelView));

  // Home again: the panel shows the new balance.
  Click(kClaim, 40);
  Click(kBack, 40);
  // One step back may end on a screen between the board and home, so the second click happens only
  // when home is not reached yet.
  if (State()["game"].value("screen", "") != "home") Click(kBack, 40);
  ASSERT_EQ(State()["game"].value("screen", ""), "home") << State().dump();
  ASSERT_TRUE(Until([&] { return RedPacket()["panelMoney"] == Money(before + 500); }, 30))
      << RedPacket().dump();

  // The task list shows the server's tasks and their states.
  Click(kPanelMain);
  ASSERT_TRUE(Exists(kTaskView));
  const json rows = RedPacket()["taskRows"];
  ASSERT_FALSE(rows.empty()) << State().dump();
  std::set<int> ids;
  for (const json& row : rows) ids.insert(row["taskId"].get<int>());
  // Without this check a missing task would pass unnoticed, because the loop below tests nothing
  // when no row has the id.
  EXPECT_TRUE(ids.count(52003)) << rows.dump();  // "Spin 10 times", open
  for (const json& row : rows)
    if (row["taskId"] == 52003) {
      EXPECT_EQ(row["name"], "Spin 10 times");
      EXPECT_EQ(row["count"], "0/10");
      EXPECT_FALSE(row["done"].get<bool>());
    }
  Screenshot("task-view.png");

  // Both programs restart; the points come back from the server.
  const int paid = Points();
  EXPECT_EQ(m_game->Quit(), 0);
  m_game.reset();
  StopServer();
  // Uses the same server directory as the first start, which is what lets the stored points be
  // found again.
  StartServer();
  StartGame();
  ASSERT_TRUE(Until([&] { return State()["cash"].value("loggedIn", false); })) << m_game->Log();
  ASSERT_TRUE(Until([&] { return Points() == paid; })) << State().dump();
}

TEST_F(RedPacketE2ETest, WithTheDaysVideoAllowanceUsedUpTheVideoIsRefusedAndNothingIsPaid) {
  // A limit of 0 means the allowance is used up from the start, without having to watch a video
  // first.
  StartServer([](json& c) { c["video"]["dailyLimit"] = 0; });
  StartGame();
  LogInAndOpenTheEntry();
  const int before = Points();
  CompleteABoard();
  ASSERT_TRUE(Until([&] { return Exists(kLevelVideo); }, 60)) << State().dump();
  (void)m_game->Client().Frames(30);
  Click(kLevelVideo, 10);
  ASSERT_TRUE(Exists(kMessageBox)) << State().dump();
  json content = m_game->Client().Find(std::string(kMessageBox) + "/Panel/Content");
  // The whole reply is searched as text, so the check does not depend on which field carries the
  // label's content.
  EXPECT_NE(content.dump().find("You have watched all videos for today"), std::string::npos)
      << content.dump();
  (void)m_game->Client().Frames(100);
  // The 100 frames before this are 5 s of game time, well beyond the 1 s video, so a payment by
  // mistake would have had time to arrive.
  EXPECT_EQ(Points(), before);
  EXPECT_EQ(RedPacket().value("gainTips", 0), 0);
}

}  // namespace
