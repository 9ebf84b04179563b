// End to end: a board played on one installation goes to the account on the
// real economy server; after a reinstall (the same device, an empty data
// folder) the statistics panel shows the account's figures again.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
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

constexpr const char* kLoginView = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UILoginReward";
constexpr const char* kLevelView = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UILevelUpRedView";
constexpr const char* kStatsButton = "GameScene/Screens/Home/StatsButton";
constexpr const char* kStatsBody = "GameScene/Popups/StatsPanel/Panel/Body";

class Installation {
 public:
  bool Start(const std::string& config, const std::string& serverList, const std::string& dataDir) {
    return m_game.Start(
        {"--config", config, "--server-list", serverList, "--fixed-step-ms", "50", "--data-dir", dataDir});
  }
  wstest::GameProcess& Game() { return m_game; }
  json State(const char* part) { return m_game.Client().State()["state"][part]; }
  // A reply that is not ok becomes a null json, so a missing object is an ordinary result that
  // callers test for, not an error.
  json Find(const std::string& path) {
    json reply = m_game.Client().Find(path);
    return reply.value("ok", false) ? reply["object"] : json();
  }
  // The is_object test must come first: value() throws on a json that is not an object, and Find
  // gives null for a path that is not there.
  bool Active(const std::string& path) {
    const json o = Find(path);
    return o.is_object() && o.value("active", false);
  }
  // Runs five frames before each check, so the condition is not tested on the state at entry. At
  // the 50 ms step set in Start a round is 250 ms of game time, and 400 rounds are 100 s. The 10
  // ms sleeps add at least 4 s of real time before giving up, which the separate server process
  // needs to answer.
  bool Until(const std::function<bool()>& done, int rounds = 400) {
    for (int i = 0; i < rounds; ++i) {
      (void)m_game.Client().Frames(5);
      if (done()) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  // An ok reply is not enough, since the click may have landed on nothing; a missing "hit"
  // defaults to null and counts as a miss too.
  bool Click(const std::string& path) {
    json reply = m_game.Client().Click(path);
    return reply.value("ok", false) && !reply.value("hit", json()).is_null();
  }
  // The first-login red packet of a new account, when it comes.
  void PastLoginReward() {
    const std::string view = kLoginView;
    // The packet may not come at all, so this wait is short, 60 rounds instead of 400, and running
    // out of it is not a failure.
    if (!Until([&] { return Active(view + "/RedPacket"); }, 60)) return;
    (void)Click(view + "/RedPacket");
    if (Until([&] { return Active(view + "/Panel/btnClose"); })) (void)Click(view + "/Panel/btnClose");
    (void)Until([&] { return Find(view).is_null(); });
  }
  // Closes what the cash module opens over the game after a board.
  void ClearOverlays() {
    const std::string level = std::string(kLevelView) + "/Panel/Close";
    const std::string tip = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/ProfitCloseTip/Panel/Close";
    // Counts the rounds in a row in which nothing was closed. A close sets it back to 0, because
    // another overlay may follow the one just closed. The loop ends after 15 quiet rounds, or
    // after 200 rounds in all.
    int quiet = 0;
    for (int i = 0; i < 200 && quiet < 15; ++i) {
      (void)m_game.Client().Frames(5);
      bool closed = false;
      // At most one overlay is closed in a round, so the next choice is made after five more
      // frames, on what is then showing. A click that misses leaves closed false and the next path
      // is tried.
      for (const std::string& path :
           {level, tip, std::string("StandinAd/Page/Skip"), std::string("StandinAd/Page/Close")})
        if (!closed && Active(path)) closed = Click(path);
      // The ad page can be up while neither of its buttons could be clicked; then a click at a
      // fixed point is tried.
      if (!closed && Active("StandinAd/Page"))
        closed = m_game.Client().Command({{"cmd", "click"}, {"x", 650}, {"y", 80}}).value("ok", false);
      quiet = closed ? 0 : quiet + 1;
    }
  }

 private:
  wstest::GameProcess m_game;
};

TEST(StatsAccountE2ETest, AReinstallShowsTheAccountsFigures) {
  wstest::TempDir dir{"ws-stats-e2e"};
  wstest::EconomyServerProcess server;
  std::string error;
  ASSERT_TRUE(server.Start(dir.Path().string(), error)) << error;
  std::ifstream in(wstest::SourceDir() + "/etc/client.dev.json");
  const std::string config = dir / "client.json";
  // The temporary stream is closed at the end of this statement, so the whole file is on disk
  // before the game is started with it.
  std::ofstream(config) << json::parse(in).dump();
  const std::filesystem::path first = dir.Path() / "first", second = dir.Path() / "second";
  std::filesystem::create_directories(first);
  std::filesystem::create_directories(second);

  int words = 0;
  {
    // The first installation lives in this block only, so its game has quit and is gone before the
    // second one starts.
    Installation a;
    ASSERT_TRUE(a.Start(config, server.ServerListUrl(), first.string())) << a.Game().Error();
    a.PastLoginReward();
    ASSERT_TRUE(a.Game().AnswerDailyCoins(wstest::GameProcess::DailyCoins::Collect)) << a.Game().Error();
    ASSERT_TRUE(a.Click("GameScene/Screens/Home/StartButton"));
    (void)a.Game().Client().Frames(60);
    ASSERT_TRUE(a.Click("GameScene/Screens/Main/Scroll/Content/category_0/ItemUI"));
    // The drags below need a board that is active and also standing still, so the end of the
    // screen animation is awaited as well.
    ASSERT_TRUE(a.Until([&] {
      const json board = a.State("game");
      return board["boardState"] == "BoardActive" && board["screenAnimating"] == false;
    }));
    // Taken once before the first drag, so the loop works on a fixed list while the game's own
    // state changes.
    const json placements = a.State("game")["board"]["placements"];
    ASSERT_FALSE(placements.empty());
    for (const auto& p : placements) {
      const json reply = a.Game().Client().Command(
          {{"cmd", "drag"}, {"from", p["startPoint"]}, {"to", p["endPoint"]}, {"steps", 6}});
      ASSERT_TRUE(reply.value("ok", false)) << reply.dump();
      (void)a.Game().Client().Frames(1);
    }
    // There is one drag for each placement, so this is the number of words the account must show
    // after the reinstall.
    words = static_cast<int>(placements.size());
    ASSERT_EQ(a.State("game")["boardState"], "Completed");
    // The completed board goes to the account.
    ASSERT_TRUE(a.Until([&] {
      // Known alone could come from an earlier answer while the board's figures are still on their
      // way. Quitting before busy is false could lose them.
      const json s = a.State("stats");
      return s["account"]["known"] == true && s["account"]["busy"] == false;
    })) << a.State("stats").dump()
        << a.Game().Log();
    a.ClearOverlays();
    EXPECT_EQ(a.Game().Quit(), 0);
  }

  // The reinstall: the same device, nothing else of the old data folder.
  std::filesystem::copy_file(first / "device_id", second / "device_id");
  Installation b;
  ASSERT_TRUE(b.Start(config, server.ServerListUrl(), second.string())) << b.Game().Error();
  b.PastLoginReward();
  ASSERT_TRUE(b.Game().AnswerDailyCoins(wstest::GameProcess::DailyCoins::Collect)) << b.Game().Error();
  ASSERT_TRUE(b.Until([&] { return b.Active(kStatsButton); }));
  // The new data folder has no boards of its own, so the one board seen further down can only have
  // come from the account.
  EXPECT_EQ(b.State("stats")["device"]["boards"], 0);
  ASSERT_TRUE(b.Click(kStatsButton));
  ASSERT_TRUE(b.Until([&] { return b.State("stats")["account"]["known"] == true; }))
      << b.State("stats").dump() << b.Game().Log();
  const json s = b.State("stats");
  EXPECT_EQ(s["boards"], 1) << s.dump();
  EXPECT_EQ(s["words"], words) << s.dump();
  // The panel's text is polled as well as the state, because the label may be filled some frames
  // after the answer has arrived.
  ASSERT_TRUE(b.Until([&] {
    return b.Find(kStatsBody).value("text", "").find("Boards completed: 1") != std::string::npos;
  })) << b.Find(kStatsBody).dump();
  EXPECT_NE(b.Find(kStatsBody).value("text", "").find("Words found: " + std::to_string(words)),
            std::string::npos);
}

}  // namespace
