// End to end: the headless game against the real economy server. The game
// logs in, the cash module starts, and a rewarded video in the game screen
// pays its coins and is reported to the server and to attribution.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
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

constexpr const char* kCanvas = "ShopCityLaunch/[Canvas]ShopCity";
constexpr const char* kLoginReward = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UILoginReward";
constexpr const char* kMessageBox = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UIMessageTip";
constexpr const char* kStart = "GameScene/Screens/Home/StartButton";
constexpr const char* kCategory0 = "GameScene/Screens/Main/Scroll/Content/category_0";
constexpr const char* kFreeCoins = "GameScene/Screens/Game/Powerups/WatchAds";

class CashE2ETest : public ::testing::Test {
 protected:
  void StartServer() {
    std::string error;
    ASSERT_TRUE(m_server.Start(m_dir.Path().string(), error)) << error;
    m_serverList = m_server.ServerListUrl();
  }

  // The development settings with the stand-in ads changed as given.
  void StartGame(const json& standin) {
    std::ifstream in(wstest::SourceDir() + "/etc/client.dev.json");
    json config = json::parse(in);
    config["ads"]["standin"].update(standin);
    config["game"] = {{"seed", 5}};
    const std::string path = m_dir / "client.json";
    std::ofstream(path) << config.dump();
    ASSERT_TRUE(m_game.Start({"--config", path, "--server-list", m_serverList, "--fixed-step-ms", "50"}))
        << m_game.Error();
  }

  json State() { return m_game.Client().State()["state"]; }
  bool Exists(const std::string& path) {
    json reply = m_game.Client().Find(path);
    return reply.value("ok", false) && reply.contains("object") && !reply["object"].is_null();
  }
  // Runs frames (the server answers in real time) until done holds.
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
    (void)m_game.Client().Frames(20);
  }
  // Logs in, lets the cash module start and closes the first-login reward.
  void LogInAndOpenTheEntry() {
    ASSERT_TRUE(Until([&] { return State()["cash"].value("entry", false) && Exists(kCanvas); }))
        << State().dump() << "\n"
        << m_game.Log();
    // The first-login red packet: wait for its pop-in, tap it open, then close it.
    const std::string packet = std::string(kLoginReward) + "/RedPacket";
    const std::string close = std::string(kLoginReward) + "/Panel/btnClose";
    ASSERT_TRUE(Until([&] { return Active(packet); })) << m_game.Log();
    (void)m_game.Client().Frames(30);
    Click(packet);
    ASSERT_TRUE(Until([&] { return Active(close); }, 60)) << m_game.Log();
    Click(close);
    ASSERT_TRUE(Until([&] { return !Exists(kLoginReward); }, 20));
    ASSERT_TRUE(m_game.AnswerDailyCoins(wstest::GameProcess::DailyCoins::Close)) << m_game.Error();
  }
  void StartPuzzle() {
    Click(kStart);
    Click(kCategory0);
    ASSERT_TRUE(Until([&] { return State()["game"].value("screen", "") == "game"; }, 100)) << State().dump();
  }
  std::vector<std::string> AttributionEvents() {
    std::ifstream in(m_game.DataDir() / "attribution.jsonl");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);)
      names.push_back(json::parse(line).at("name").get<std::string>());
    return names;
  }
  // The last reply of a handler whose log line starts with `prefix`.
  std::optional<json> LastReply(const std::string& prefix) {
    std::istringstream log(m_game.Log());
    std::optional<json> last;
    for (std::string line; std::getline(log, line);) {
      const auto at = line.find(prefix);
      if (at == std::string::npos) continue;
      json parsed = json::parse(line.substr(at + prefix.size()), nullptr, false);
      if (!parsed.is_discarded()) last = parsed;
    }
    return last;
  }

  // The first reply logged with `prefix` after the first line with `after`.
  std::optional<json> ReplyAfter(const std::string& after, const std::string& prefix) {
    const std::string log = m_game.Log();
    const auto from = log.find(after);
    if (from == std::string::npos) return std::nullopt;
    std::istringstream rest(log.substr(from));
    for (std::string line; std::getline(rest, line);) {
      const auto at = line.find(prefix);
      if (at == std::string::npos) continue;
      json parsed = json::parse(line.substr(at + prefix.size()), nullptr, false);
      if (!parsed.is_discarded()) return parsed;
    }
    return std::nullopt;
  }
  bool Active(const std::string& path) {
    json reply = m_game.Client().Find(path);
    return reply.value("ok", false) && reply["object"].value("active", false);
  }

  wstest::TempDir m_dir{"ws-cash-e2e"};
  wstest::EconomyServerProcess m_server;
  wstest::GameProcess m_game;
  std::string m_serverList;
};

TEST_F(CashE2ETest, RewardedVideoPaysCoinsAndIsReportedToTheServerAndAttribution) {
  StartServer();
  StartGame(
      {{"outcome", "complete"}, {"duration", 1.0}, {"availability", "always"}, {"interstitial", "always"}});
  LogInAndOpenTheEntry();
  StartPuzzle();
  ASSERT_EQ(State()["game"]["coins"], 0);

  Click(kFreeCoins);
  ASSERT_TRUE(Until([&] { return State()["game"]["coins"] != 0; })) << State().dump() << "\n" << m_game.Log();
  EXPECT_EQ(State()["game"]["coins"], 20);

  // The server took the watch report, then the watched-video event (target
  // type 101) that follows it.
  ASSERT_TRUE(Until([&] { return ReplyAfter("观看视频 jsonString:", "事件:").has_value(); })) << m_game.Log();
  EXPECT_EQ(LastReply("观看视频 jsonString:")->value("result", ""), "success");
  EXPECT_EQ(ReplyAfter("观看视频 jsonString:", "事件:")->value("result", ""), "success");

  const std::vector<std::string> expected = {"LoadRewardedAdIronSource", "ShowReward_reward_icon",
                                             "RewardedAdCompleted_reward_icon", "total_reward", "video1"};
  const std::vector<std::string> events = AttributionEvents();
  auto from = events.begin();
  for (const std::string& name : expected) {
    from = std::find(from, events.end(), name);
    ASSERT_NE(from, events.end()) << name << " missing or out of order";
  }
  EXPECT_EQ(m_game.Log().find("dev-aes-key"), std::string::npos);  // keys never reach the log
}

TEST_F(CashE2ETest, WithNoVideoAvailableNothingIsPaid) {
  StartServer();
  StartGame({{"availability", "never"}, {"interstitial", "never"}});
  LogInAndOpenTheEntry();
  StartPuzzle();
  (void)m_game.Client().Frames(100);
  // The video button gives way to its loading placeholder.
  EXPECT_FALSE(Active(kFreeCoins));
  EXPECT_FALSE(Exists(kMessageBox));
  EXPECT_EQ(State()["game"]["coins"], 0);
  for (const std::string& name : AttributionEvents()) {
    EXPECT_NE(name, "total_reward");
    EXPECT_EQ(name.rfind("RewardedAdCompleted_", 0), std::string::npos) << name;
  }
}

}  // namespace
