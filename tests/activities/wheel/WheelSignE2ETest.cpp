// End to end with the real economy server: the red-packet panel opens the
// points hub and the lucky wheel; five spins each stop on the slot of the
// prize the server drew and pay what it drew, the fifth after a video, the
// sixth is refused with the server's message; the seven-day sign-in signs
// today and the panel's sign marker follows; the coin wheel pays coins.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/support/EconomyServerProcess.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Fixed scene paths for the login reward and the red-packet panel. Views opened later are looked
// up by name through PathOf instead.
constexpr const char* kLoginReward = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UILoginReward";
constexpr const char* kFace = "GameScene/Screens/Home/ButtonRedPacket/Panel";

class WheelSignE2ETest : public ::testing::Test {
 protected:
  // Both configurations are read from the source tree, changed in memory and written to the
  // temporary directory, so the originals stay untouched. The server starts first because the game
  // is given its server list address.
  void SetUp() override {
    std::ifstream in(wstest::SourceDir() + "/etc/economy-server.dev.json");
    json config = json::parse(in);
    config["limitedCond"]["advTriggerRate"] = 0.0;
    config["limitedCond"]["advInterstitialRate"] = 0.0;
    // Five spins a day make the sixth the refused one. At 100 points a spin, the starting 3000
    // points cannot run out before the limit does.
    config["wheel"]["dailyLimit"] = 5;
    config["initScore"] = 3000;
    config["video"]["intervalSeconds"] = 0;  // videos back to back
    // The expected payouts come from the same configuration the server is started with, so a
    // changed prize table needs no change here.
    for (auto& p : config["wheel"]["prizes"]) prizes[p["prizeId"].get<int>()] = p["prize"].get<int>();
    const std::string serverConfig = m_dir / "economy.json";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // server reads it.
    std::ofstream(serverConfig) << config.dump();
    std::string error;
    ASSERT_TRUE(m_server.Start(m_dir.Path().string(), error, serverConfig)) << error;

    std::ifstream cin(wstest::SourceDir() + "/etc/client.dev.json");
    json client = json::parse(cin);
    // update merges these keys into the section and keeps its other settings, whereas the "game"
    // section below is replaced as a whole.
    client["ads"]["standin"].update({{"outcome", "complete"},
                                     {"duration", 1.0},
                                     {"availability", "always"},
                                     {"interstitial", "never"},
                                     {"loadDelay", 0.0}});
    client["game"] = {{"seed", 5}};
    const std::string path = m_dir / "client.json";
    std::ofstream(path) << client.dump();
    ASSERT_TRUE(m_game.Start({"--config", path, "--server-list", m_server.ServerListUrl(), "--fixed-step-ms", "50"}))
        << m_game.Error();
  }

  // Each call asks the game again, so values that must belong to the same moment have to be read
  // from one stored copy.
  json State() { return m_game.Client().State()["state"]; }
  // Gives a null value when nothing has that name; the helpers below test for an object before
  // reading from it.
  json FindName(const std::string& name) {
    json reply = m_game.Client().Command({{"cmd", "find"}, {"name", name}});
    return reply.value("ok", false) ? reply["object"] : json();
  }
  // An unknown name gives an empty string. A click path built from it, such as "/Card/btnGet",
  // then points at nothing and Click reports the failure.
  std::string PathOf(const std::string& name) {
    const json o = FindName(name);
    return o.is_object() ? o.value("path", "") : "";
  }
  // Visibility has to be reported, so a missing flag counts as not shown. Exists, which takes a
  // path, treats a missing active flag as active.
  bool Shown(const std::string& name) {
    const json o = FindName(name);
    return o.is_object() && o.value("visible", false);
  }
  bool Exists(const std::string& path) {
    json reply = m_game.Client().Find(path);
    return reply.value("ok", false) && reply["object"].is_object() && reply["object"].value("active", true);
  }
  // Tests the condition first, then lets the game run four frames. With the 50 ms step, 20 rounds
  // are about 4 seconds of game time and the default 300 about a minute. The short real sleep
  // gives the server process time to answer.
  bool Until(const std::function<bool()>& done, int rounds = 300) {
    for (int i = 0; i < rounds; ++i) {
      if (done()) return true;
      (void)m_game.Client().Frames(4);
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }
  // An accepted command is not enough: the click must also have hit something, so an object that
  // cannot be reached fails here. The assertions end this helper alone, and the test goes on. The
  // settle frames let the game react before the caller looks.
  void Click(const json& where, int settle = 4) {
    json command = {{"cmd", "click"}};
    command.update(where);
    json reply = m_game.Client().Command(command);
    ASSERT_TRUE(reply.value("ok", false)) << where.dump() << ": " << reply.dump();
    ASSERT_FALSE(reply.value("hit", json()).is_null()) << where.dump() << " was not hit";
    (void)m_game.Client().Frames(settle);
  }
  // An empty WS_SCREENSHOT_DIR counts as unset; the pictures then go to the temporary directory.
  void Screenshot(const std::string& name) {
    const char* dir = std::getenv("WS_SCREENSHOT_DIR");
    const std::filesystem::path folder = dir && *dir ? std::filesystem::path(dir) : m_dir.Path();
    std::filesystem::create_directories(folder);
    json reply = m_game.Client().Command({{"cmd", "screenshot"}, {"path", (folder / name).string()}});
    EXPECT_TRUE(reply.value("ok", false)) << reply.dump();
  }
  int Points() { return State()["cash"].value("points", -1); }
  // Brings the game from its start to the red-packet panel. The login reward may not appear, so it
  // is opened and closed only if its packet turns up within 60 rounds; the daily coins are
  // collected last.
  void LogIn() {
    ASSERT_TRUE(Until([&] { return State()["cash"].value("entry", false); })) << m_game.Log();
    const std::string packet = std::string(kLoginReward) + "/RedPacket";
    const std::string close = std::string(kLoginReward) + "/Panel/btnClose";
    if (Until([&] { return Exists(packet); }, 60)) {
      (void)m_game.Client().Frames(30);
      Click({{"path", packet}});
      ASSERT_TRUE(Until([&] { return Exists(close); }, 60));
      Click({{"path", close}});
      ASSERT_TRUE(Until([&] { return !Exists(kLoginReward); }, 20));
    }
    ASSERT_TRUE(Until([&] { return State()["redpacket"].value("panelShown", false); })) << State().dump();
    ASSERT_TRUE(m_game.AnswerDailyCoins(wstest::GameProcess::DailyCoins::Collect)) << m_game.Error();
  }

  std::map<int, int> prizes;
  // Members are destroyed in reverse order: the game goes first, then its server, then the
  // directory holding their configurations.
  wstest::TempDir m_dir{"ws-wheel-e2e"};
  wstest::EconomyServerProcess m_server;
  wstest::GameProcess m_game;
};

// One login serves all the steps, so they depend on their order: the points left by the spins are
// compared again on the full-screen wheel, and opened views are closed to leave the next button
// within reach.
TEST_F(WheelSignE2ETest, SpinsStopOnTheServersSlotAndTheSevenDaySignInFollowsTheMarker) {
  LogIn();
  ASSERT_TRUE(Until([&] { return State()["wheel"].value("prizes", 0) == 6; })) << State()["wheel"].dump();

  // The seven-day sign-in from the panel: the day's reward, then the round.
  EXPECT_FALSE(State()["sign"].value("signMarker", true));
  Click({{"path", std::string(kFace) + "/Entries/btnSign"}}, 20);
  ASSERT_TRUE(Until([&] { return State()["sign"].value("rewardViewOpen", false); }, 40)) << State()["sign"].dump();
  Screenshot("day-sign-reward.png");
  Click({{"path", PathOf("DaySignRewardGetShowView") + "/Card/btnGet"}}, 60);
  // The state has roundDays just while the round view is open; its absence further down shows that
  // the view was closed.
  ASSERT_TRUE(Until([&] { return State()["sign"].contains("roundDays"); }, 40)) << State()["sign"].dump();
  (void)m_game.Client().Frames(50);
  const json sign = State()["sign"];
  EXPECT_TRUE(sign.value("signedToday", false));
  EXPECT_TRUE(sign.value("signMarker", false)) << "the marker follows the signed day";
  EXPECT_TRUE(sign["roundDays"][0].get<bool>());
  EXPECT_FALSE(sign["roundDays"][1].get<bool>());
  Screenshot("day-sign.png");
  Click({{"path", PathOf("UIDaySignView") + "/Card/Close"}}, 10);
  ASSERT_TRUE(Until([&] { return !State()["sign"].contains("roundDays"); }, 20));

  // The hub and the wheel.
  Click({{"path", std::string(kFace) + "/btnLottery"}}, 10);
  ASSERT_TRUE(Until([&] { return State()["wheel"].value("hubShown", false); }, 40)) << State()["wheel"].dump();
  Screenshot("points-hub.png");
  Click({{"path", PathOf("WheelCard") + "/BtnOpen"}}, 10);
  ASSERT_TRUE(Until([&] { return State()["wheel"].value("wheelShown", false); }, 40));

  // The login and the sign-in may have changed the points, so the spins count from the balance at
  // this moment.
  int points = Points();
  for (int spin = 1; spin <= 5; ++spin) {
    SCOPED_TRACE(spin);
    // Two settle frames instead of four, so that the wait below does not miss the time in which
    // the wheel is spinning.
    Click({{"path", PathOf("RedpackDialView") + "/Card/BtnSpin"}}, 2);
    if (spin == 5) {
      ASSERT_TRUE(Until([&] { return Shown("WheelWatchAdTipWindow"); }, 20)) << "the fifth spin wants a video";
      Click({{"path", PathOf("WheelWatchAdTipWindow") + "/VideoButton"}}, 2);
    }
    ASSERT_TRUE(Until([&] { return State()["wheel"].value("spinning", false); }, 100))
        << State()["wheel"].dump() << State()["ads"].dump() << m_game.Log().substr(m_game.Log().size() > 6000 ? m_game.Log().size() - 6000 : 0);
    ASSERT_TRUE(Until([&] { return Shown("WheelGetRewardWindow"); }, 100));
    // Prize, slot and rotation are taken from one copy of the state, so they describe the same
    // stop.
    const json wheel = State()["wheel"];
    const int prizeId = wheel.value("prizeId", 0);
    ASSERT_TRUE(prizes.count(prizeId)) << wheel.dump();
    const int slot = wheel.value("prizeSlot", -1);
    // The six slots are 60 degrees apart, so slot 2 has to stop at 120. Adding ten full turns
    // keeps the remainder positive for a wheel that turned backwards.
    EXPECT_NEAR(std::fmod(wheel.value("rotation", 0.0) + 3600.0, 360.0), slot * 60.0, 0.5) << wheel.dump();
    if (spin == 1) Screenshot("wheel.png");
    Click({{"path", PathOf("WheelGetRewardWindow") + "/Button"}}, 2);
    // The wheel stays busy for a moment after its reward window is closed, and the next spin has
    // to wait for that.
    ASSERT_TRUE(Until([&] { return !State()["wheel"].value("busy", true); }, 20)) << State()["wheel"].dump();
    // A spin costs 100 points, so 3000 points and a prize of 50 leave 2950.
    ASSERT_TRUE(Until([&] { return Points() == points - 100 + prizes[prizeId]; }, 40))
        << "paid exactly what the server drew: " << Points() << " after " << points;
    points = Points();
  }
  Click({{"path", PathOf("RedpackDialView") + "/Card/BtnSpin"}}, 2);
  // Whether a video is offered before the refusal is left open, so the tip is answered if it comes
  // within four rounds. The refused spin must not cost its 100 points either way.
  if (Until([&] { return Shown("WheelWatchAdTipWindow"); }, 4)) Click({{"path", PathOf("WheelWatchAdTipWindow") + "/VideoButton"}}, 2);
  ASSERT_TRUE(Until([&] { return Shown("UIMessageTip"); }, 100)) << "the server's refusal is shown";
  EXPECT_EQ(Points(), points);
  Click({{"path", PathOf("UIMessageTip") + "/Panel/Ok"}}, 4);

  // The rule sheet lists the published chances.
  Click({{"path", PathOf("RedpackDialView") + "/Card/BtnRule"}}, 6);
  ASSERT_TRUE(Until([&] { return Shown("WheelRuleTipManager"); }, 20));
  const std::string body = FindName("labBody").value("text", "");
  EXPECT_NE(body.find("%"), std::string::npos) << body;
  Screenshot("wheel-rule.png");
  Click({{"path", PathOf("WheelRuleTipManager") + "/Panel/btnOk"}}, 6);
  Click({{"path", PathOf("RedpackDialView") + "/Card/Close"}}, 4);

  // The same wheel on the whole screen (view 12), from the hub's wheel card.
  Click({{"path", PathOf("WheelCard") + "/BtnFullScreen"}}, 10);
  ASSERT_TRUE(Until([&] { return Shown("WheelLuckyView"); }, 40));
  // The full-screen wheel has to show the five spins and the balance reached on the small one.
  EXPECT_NE(FindName("labToday").value("text", "").find("5"), std::string::npos) << FindName("labToday").dump();
  EXPECT_EQ(FindName("labScore").value("text", "").find(std::to_string(points)) != std::string::npos, true)
      << FindName("labScore").dump();
  Screenshot("wheel-lucky.png");
  Click({{"path", PathOf("WheelLuckyView") + "/Card/Close"}}, 10);
  ASSERT_TRUE(Until([&] { return !Shown("WheelLuckyView"); }, 40));
  Click({{"path", PathOf("DrawMainManager") + "/Card/Close"}}, 4);

  // The coin wheel: a video, one spin, its coins into the game's gold.
  const int coins = State()["game"].value("coins", -1);
  Click({{"path", "GameScene/Screens/Home/CoinWheelButton"}}, 4);
  ASSERT_TRUE(Until([&] { return State()["coinwheel"].value("caption", "") == "WATCH  ADS"; }, 40))
      << State()["coinwheel"].dump();
  Screenshot("coin-wheel.png");
  // One button does three things, told apart by its caption: it starts the video, then the spin,
  // and finally collects the coins. Its path is looked up once and used for the three clicks.
  const std::string menu = PathOf("LuckeyPan") + "/Content/Buttons/PanMenu";
  Click({{"path", menu}}, 2);
  ASSERT_TRUE(Until([&] { return State()["coinwheel"].value("caption", "") == "TAP  TO  START"; }, 60));
  (void)m_game.Client().Frames(10);  // the video's screen goes
  Click({{"path", menu}}, 2);
  ASSERT_TRUE(State()["coinwheel"].value("spinning", false)) << State()["coinwheel"].dump();
  // rfind with position 0 matches at the start of the caption alone, so this waits for the text
  // that names the winnings.
  ASSERT_TRUE(Until([&] { return State()["coinwheel"].value("caption", "").rfind("Get ", 0) == 0; }, 200))
      << State()["coinwheel"].dump();
  const int slot = State()["coinwheel"].value("slot", -1);
  // The winnings repeat every three slots as 10, 20 and 30; slot 4 leaves a remainder of 1 and
  // pays 20.
  const int won = slot % 3 == 0 ? 10 : slot % 3 == 1 ? 20 : 30;
  EXPECT_EQ(State()["coinwheel"].value("caption", ""), "Get " + std::to_string(won) + " Coins");
  // The coins are added by this last click, so the gold is compared after it with the amount noted
  // before the wheel was opened.
  Click({{"path", menu}}, 4);
  EXPECT_EQ(State()["game"].value("coins", -1), coins + won);
  EXPECT_EQ(State()["coinwheel"].value("dialogs", -1), 0);
}

}  // namespace
