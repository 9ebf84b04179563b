// End to end: the headless game against the real economy server. From the
// red-packet panel the player opens a firecracker card, rubs it through the
// automation port's drag until the prize shows, doubles it by the stand-in
// video and is ranked with the server's amount; then a cash card is claimed,
// the scratch cash shows the server's amount and a withdrawal of it waits
// as a pending payout in the operator's interface.

#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/support/EconomyServerProcess.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Scene paths of the objects the test looks up and clicks. The windows hang under one container,
// while the entry button belongs to the home screen.
const std::string kCenter = "ShopCityLaunch/[Canvas]ShopCity/centerContainer";
const std::string kLoginReward = kCenter + "/UILoginReward";
const std::string kMain = kCenter + "/ScratchCardMain";
const std::string kCard = kCenter + "/ScratchCardView";
const std::string kDouble = kCenter + "/VideoDoubleRewardView";
const std::string kWithdrawal = kCenter + "/ScratchCardWithdrawalView";
const std::string kEntry = "GameScene/Screens/Home/ButtonRedPacket/Panel/Entries/btnScratch";

class ScratchE2ETest : public ::testing::Test {
 protected:
  // Starts from the development configuration and overrides only what the test has to know in
  // advance. The result is written to the temporary directory, so the source file stays as it is.
  void StartServer() {
    std::ifstream in(wstest::SourceDir() + "/etc/economy-server.dev.json");
    json config = json::parse(in);
    config["limitedCond"]["advTriggerRate"] = 0.0;
    config["limitedCond"]["advInterstitialRate"] = 0.0;
    // Read from the same configuration the server is started with, so AdminPayouts can present a
    // token that the server knows.
    m_adminToken = config.value("adminToken", "");
    // One round all day; each kind has one prize, so the amounts are known.
    config["scratch"]["rounds"] = json::array({{{"beginHour", 0}, {"intervalHour", 24}, {"stock", {{"2", 5}, {"3", 5}}}}});
    config["scratch"]["cards"] = json::array(
        {{{"type", 2}, {"prizes", json::array({{{"cate", 3}, {"count", 150}, {"weight", 1}}})}},
         {{"type", 3}, {"prizes", json::array({{{"cate", 100}, {"count", 30}, {"weight", 1}}})}}});
    // Lets the withdrawal go through without first binding an account, a step this test does not
    // take.
    config["scratch"]["requireBoundAccount"] = false;
    const std::string path = m_dir / "economy.json";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the server reads it.
    std::ofstream(path) << config.dump();
    std::string error;
    ASSERT_TRUE(m_server.Start(m_dir.Path().string(), error, path)) << error;
  }
  // Needs StartServer to have run first, because the game is given that server's list address on
  // its command line.
  void StartGame() {
    std::ifstream in(wstest::SourceDir() + "/etc/client.dev.json");
    json config = json::parse(in);
    config["ads"]["standin"].update({{"outcome", "complete"},
                                     {"duration", 1.0},
                                     {"availability", "always"},
                                     {"interstitial", "never"},
                                     {"loadDelay", 0.0}});
    const std::string path = m_dir / "client.json";
    std::ofstream(path) << config.dump();
    m_game = std::make_unique<wstest::GameProcess>();
    // Fixed steps of 50 ms tie game time to the number of frames, not to the speed of the machine.
    ASSERT_TRUE(m_game->Start({"--config", path, "--server-list", m_server.ServerListUrl(), "--fixed-step-ms", "50",
                               "--data-dir", m_data.Path().string()}))
        << m_game->Error();
  }

  json State() { return m_game->Client().State()["state"]; }
  json Scratch() { return State()["scratch"]; }
  // A hidden object counts as absent, so this also serves to wait until a window has closed. An
  // object that does not report its active state is taken as active.
  bool Exists(const std::string& path) {
    json reply = m_game->Client().Find(path);
    return reply.value("ok", false) && reply.contains("object") && !reply["object"].is_null() &&
           reply["object"].value("active", true);
  }
  // Steps the game five frames before each check and then pauses 5 ms of real time, so replies of
  // the server can arrive. The default of 300 rounds is 1500 frames, or 75 seconds of game time.
  bool Until(const std::function<bool()>& done, int rounds = 300) {
    for (int i = 0; i < rounds; ++i) {
      (void)m_game->Client().Frames(5);
      if (done()) return true;
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }
  void Click(const std::string& path, int settle = 10) {
    json reply = m_game->Client().Click(path);
    ASSERT_TRUE(reply.value("ok", false)) << path << ": " << reply.dump();
    // The command may succeed and still hit nothing, for example when no object lies at that
    // point, so both answers are checked.
    ASSERT_FALSE(reply.value("hit", json()).is_null()) << path << " was not hit";
    (void)m_game->Client().Frames(settle);
  }
  void OpenTheScratchCards() {
    ASSERT_TRUE(Until([&] { return State()["cash"].value("entry", false); })) << m_game->Log();
    const std::string packet = kLoginReward + "/RedPacket", close = kLoginReward + "/Panel/btnClose";
    // The login reward is optional: if it does not appear within 60 rounds the test goes on. If it
    // does, it has to be opened and closed before the home screen can be used.
    if (Until([&] { return Exists(packet); }, 60)) {
      (void)m_game->Client().Frames(30);
      Click(packet);
      ASSERT_TRUE(Until([&] { return Exists(close); }, 60));
      Click(close);
      ASSERT_TRUE(Until([&] { return !Exists(kLoginReward); }, 20));
    }
    ASSERT_TRUE(m_game->AnswerDailyCoins(wstest::GameProcess::DailyCoins::Collect)) << m_game->Error();
    ASSERT_TRUE(Until([&] { return Exists(kEntry); }));
    Click(kEntry);
    // Waits for a running round as well as for the window, since a card can only be opened from a
    // round the client knows.
    ASSERT_TRUE(Until([&] { return Exists(kMain) && Scratch().value("currentRound", -1) >= 0; }))
        << State().dump() << m_game->Log();
  }
  // Opens the card of button 0-2 and rubs it in lanes, as a finger would,
  // until the double-or-take window opens.
  void OpenAndRub(int button) {
    // Button numbers start at 0 and card kinds at 1: button 2 opens the firecracker kind 3 and
    // button 1 the cash kind 2.
    Click(kMain + "/Panel/Card" + std::to_string(button) + "/btnOpen");
    ASSERT_TRUE(Until([&] { return Exists(kCard); }, 100)) << State().dump() << m_game->Log();
    // The cover's place is asked from the running game, so the lanes follow the layout instead of
    // fixed coordinates.
    const json cover = m_game->Client().Find(kCard + "/Panel/ScratchLayer")["object"];
    ASSERT_TRUE(cover.is_object());
    const double x = cover["rect"][0], y = cover["rect"][1], w = cover["rect"][2], h = cover["rect"][3];
    for (int pass = 0; pass < 3 && !Exists(kDouble); ++pass) {
      // Lanes lie 28 apart and start and end 10 inside the cover. The prize sits in a cell unknown
      // to the test, so the whole cover is rubbed, up to three times.
      for (double lane = y + 15; lane < y + h; lane += 28) {
        json reply = m_game->Client().Command(
            {{"cmd", "drag"}, {"from", {x + 10, lane}}, {"to", {x + w - 10, lane}}, {"steps", 40}});
        ASSERT_TRUE(reply.value("ok", false)) << reply.dump();
      }
      (void)Until([&] { return Exists(kDouble); }, 20);
    }
    ASSERT_TRUE(Exists(kDouble)) << "the prize was not presented";
  }
  // Gives a null or discarded value when the request or the parsing fails. The caller's check for
  // "payouts" is false for both, so the test fails with a message and not with an exception.
  json AdminPayouts() {
    httplib::Client admin("127.0.0.1", m_server.AdminPort());
    const auto res = admin.Get("/admin/scratch/payouts?status=pending", {{"Authorization", "Bearer " + m_adminToken}});
    if (!res || res->status != 200) return json();
    return json::parse(res->body, nullptr, false);
  }

  // Members are destroyed in reverse order: the game goes first, then the server, and the
  // directories both work in last.
  wstest::TempDir m_dir{"ws-scratch-e2e"};
  wstest::TempDir m_data{"ws-scratch-data"};
  wstest::EconomyServerProcess m_server;
  std::unique_ptr<wstest::GameProcess> m_game;
  std::string m_adminToken;
};

TEST_F(ScratchE2ETest, RubDoubleClaimRankAndWithdrawThroughThePendingReview) {
  StartServer();
  StartGame();
  OpenTheScratchCards();

  // A firecracker card, doubled by the video: 2 x 30 on today's ranking.
  OpenAndRub(2);
  Click(kDouble + "/Panel/btnAction", 5);
  // Own rank and list are awaited together, as the line after reads the first entry of the list.
  ASSERT_TRUE(Until([&] {
    const json s = Scratch();
    return s.value("myRankingToday", 0) == 1 && !s["rankingToday"].empty();
  })) << State().dump() << m_game->Log();
  EXPECT_EQ(Scratch()["rankingToday"][0]["firecrackers"], 60);
  // Both windows must be gone before the next card, or OpenAndRub would take the old ones for new.
  ASSERT_TRUE(Until([&] { return !Exists(kCard) && !Exists(kDouble); }, 40));

  // A cash card: taken as it is, 1.50 yuan.
  OpenAndRub(1);
  Click(kDouble + "/Panel/btnAction", 5);
  ASSERT_TRUE(Until([&] { return Scratch().value("cash", 0.0) > 1.49; })) << State().dump();
  EXPECT_NEAR(Scratch().value("cash", 0.0), 1.5, 1e-4);

  // Withdraw 1 yuan: the cash goes down at once and the payout waits for the operator.
  ASSERT_TRUE(Until([&] { return Exists(kMain); }, 40));
  Click(kMain + "/Panel/btnWithdraw");
  ASSERT_TRUE(Until([&] { return Exists(kWithdrawal); }, 40));
  Click(kWithdrawal + "/Panel/btnWithdraw");
  // The fallback of 9.0 keeps a missing cash value from passing as a small one. 1.50 less 1.00
  // leaves 0.50.
  ASSERT_TRUE(Until([&] { return Scratch().value("cash", 9.0) < 0.51 && !Scratch()["records"].empty(); }))
      << State().dump();
  EXPECT_NEAR(Scratch().value("cash", 0.0), 0.5, 1e-4);
  EXPECT_EQ(Scratch()["records"][0]["resultCode"], 1);
  const json pending = AdminPayouts();
  ASSERT_TRUE(pending.contains("payouts")) << pending.dump();
  ASSERT_EQ(pending["payouts"].size(), 1u) << pending.dump();
  // The operator's interface counts in cents: 1 yuan is 100.
  EXPECT_EQ(pending["payouts"][0]["cents"], 100);
}

}  // namespace
