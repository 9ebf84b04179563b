// End to end: two games on two data folders against the real economy server
// get the same daily board, letter by letter; the one that solves it sees
// its time recorded, its streak and its place in today's ranking.

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/support/EconomyServerProcess.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Object paths as Find and Click take them: names from the top of the scene down, joined by
// slashes. A child is reached by appending its own part.
constexpr const char* kLoginView = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UILoginReward";
constexpr const char* kCard = "GameScene/Screens/Home/DailyCard";
constexpr const char* kPanel = "GameScene/Popups/DailyPanel";
constexpr const char* kLevelView = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/UILevelUpRedView";

// One running game and the questions the test puts to it. Daily, Board and Find ask the game anew
// on each call, so a json kept in a variable is a snapshot and does not follow later frames.
class Player {
 public:
  // At a fixed step of 50 ms, Frames(5) stands for 250 ms of game time, however long it really
  // takes.
  bool Start(const std::string& config, const std::string& serverList) {
    return m_game.Start({"--config", config, "--server-list", serverList, "--fixed-step-ms", "50"});
  }
  wstest::GameProcess& Game() { return m_game; }
  json Daily() { return m_game.Client().State()["state"]["daily"]; }
  json Board() { return m_game.Client().State()["state"]["game"]; }
  // A path that is not found gives a null json instead of a failure, so callers can also wait for
  // an object to go away.
  json Find(const std::string& path) {
    json reply = m_game.Client().Find(path);
    return reply.value("ok", false) ? reply["object"] : json();
  }
  bool Active(const std::string& path) {
    // The type is asked first because value() throws on a null json.
    const json o = Find(path);
    return o.is_object() && o.value("active", false);
  }
  // Runs frames before it asks, so the condition is first checked five frames on. The default of
  // 400 rounds is 2000 frames, 100 s of game time. The pause gives the server's answers real time
  // to arrive, at least 4 s over all rounds; running out returns false and leaves the failure to
  // the caller.
  bool Until(const std::function<bool()>& done, int rounds = 400) {
    for (int i = 0; i < rounds; ++i) {
      (void)m_game.Client().Frames(5);
      if (done()) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  // An accepted command may still have hit nothing, so a hit must be named too. Which object was
  // hit is not compared with the path.
  bool Click(const std::string& path) {
    json reply = m_game.Client().Click(path);
    return reply.value("ok", false) && !reply.value("hit", json()).is_null();
  }
  // The first-login red packet of a new player: opened and closed.
  bool PastLoginReward() {
    const std::string view = kLoginView;
    // The chain stops at the first step that fails. A button is clicked after it has become
    // active, and the last wait is for the view to be gone from the scene, not merely hidden.
    return Until([&] { return Active(view + "/RedPacket"); }) && Click(view + "/RedPacket") &&
           Until([&] { return Active(view + "/Panel/btnClose"); }) && Click(view + "/Panel/btnClose") &&
           Until([&] { return Find(view).is_null(); });
  }
  // Closes what the cash module opens over the game after a board (the
  // level's red packet, its "close anyway?" question, the stand-in's ads)
  // until nothing has come for a while.
  void ClearOverlays() {
    const std::string level = std::string(kLevelView) + "/Panel/Close";
    const std::string tip = "ShopCityLaunch/[Canvas]ShopCity/centerContainer/ProfitCloseTip/Panel/Close";
    int quiet = 0;
    // Counts the rounds in a row without a close; 15 of them (75 frames, 3.75 s of game time) end
    // the loop. If something closes in rounds 0 and 10, it ends after round 25. The limit of 200
    // rounds ends it silently, so callers check what they need afterwards.
    for (int i = 0; i < 200 && quiet < 15; ++i) {
      (void)m_game.Client().Frames(5);
      bool closed = false;
      // One close a round at most, so that frames run before the next look. A click that hits
      // nothing leaves closed false and the next path is tried.
      for (const std::string& path : {level, tip, std::string("StandinAd/Page/Skip"), std::string("StandinAd/Page/Close")})
        if (!closed && Active(path)) closed = Click(path);
      // The ad page is up but neither of its buttons was clicked: a click at a fixed screen point
      // instead. The reply's ok is enough here, so while the page stays, quiet is held at 0.
      if (!closed && Active("StandinAd/Page"))
        closed = m_game.Client().Command({{"cmd", "click"}, {"x", 650}, {"y", 80}}).value("ok", false);
      quiet = closed ? 0 : quiet + 1;
    }
  }
  void Screenshot(const std::string& name, const std::filesystem::path& fallback) {
    const char* dir = std::getenv("WS_SCREENSHOT_DIR");
    // An unset and an empty variable both mean the fallback, which in this test is the temporary
    // folder.
    const std::filesystem::path folder = dir && *dir ? std::filesystem::path(dir) : fallback;
    std::filesystem::create_directories(folder);
    json reply = m_game.Client().Command({{"cmd", "screenshot"}, {"path", (folder / name).string()}});
    EXPECT_TRUE(reply.value("ok", false)) << reply.dump();
  }

 private:
  wstest::GameProcess m_game;
};

// The parts build on each other: both games open the daily board before A solves it, the
// statistics then count that one board, and the later steps play a category board in A's game. B
// traces nothing, which is what its last check relies on.
TEST(DailyE2ETest, TwoPlayersGetTheSameBoardAndTheSolveIsRankedOnTheServer) {
  // Locals are destroyed in reverse order: the players first, then the server, then this folder,
  // so the folder outlives the processes working in it.
  wstest::TempDir dir{"ws-daily-e2e"};
  wstest::EconomyServerProcess server;
  std::string error;
  ASSERT_TRUE(server.Start(dir.Path().string(), error)) << error;
  std::ifstream in(wstest::SourceDir() + "/etc/client.dev.json");
  json config = json::parse(in);
  const std::string path = dir / "client.json";
  // The temporary stream is closed at the end of this statement, so the file is complete before a
  // game reads it.
  std::ofstream(path) << config.dump();

  Player a, b;
  for (Player* p : {&a, &b}) {
    ASSERT_TRUE(p->Start(path, server.ServerListUrl())) << p->Game().Error();
    ASSERT_TRUE(p->PastLoginReward()) << p->Game().Log();
    ASSERT_TRUE(p->Game().AnswerDailyCoins(wstest::GameProcess::DailyCoins::Collect)) << p->Game().Error();
    ASSERT_TRUE(p->Until([&] { return p->Active(kCard); })) << p->Daily().dump() << p->Game().Log();
    EXPECT_EQ(p->Daily().value("state", ""), "new");
  }
  a.Screenshot("daily-card.png", dir.Path());

  for (Player* p : {&a, &b}) {
    ASSERT_TRUE(p->Click(kCard));
    // An active board alone is not enough: the screen must have stopped moving and the daily state
    // must hold the letters compared below.
    ASSERT_TRUE(p->Until([&] {
      const json board = p->Board();
      return board["boardState"] == "BoardActive" && board["screenAnimating"] == false &&
             p->Daily().contains("letters");
    })) << p->Board().dump() << p->Game().Log();
  }
  const std::string letters = a.Daily()["letters"];
  EXPECT_EQ(letters, b.Daily()["letters"].get<std::string>()) << "the same board, cell by cell";
  // Equal letters alone would not prove that the words lie in the same cells.
  EXPECT_EQ(a.Board()["board"]["placements"], b.Board()["board"]["placements"]);

  // A traces every word as a player would.
  const json placements = a.Board()["board"]["placements"];
  // With no placements the loop below would pass without one drag.
  ASSERT_FALSE(placements.empty());
  for (const auto& p : placements) {
    const json reply =
        a.Game().Client().Command({{"cmd", "drag"}, {"from", p["startPoint"]}, {"to", p["endPoint"]}, {"steps", 6}});
    // This says the drag was carried out; that the words were found shows in the board state after
    // the loop.
    ASSERT_TRUE(reply.value("ok", false)) << reply.dump();
    (void)a.Game().Client().Frames(1);
  }
  EXPECT_EQ(a.Board()["boardState"], "Completed");
  // Solved is not enough to go on, as the place is read below and a missing one would be taken as
  // 0.
  ASSERT_TRUE(a.Until([&] { return a.Daily().value("state", "") == "solved" && a.Daily().contains("place"); }))
      << a.Daily().dump() << a.Game().Log();
  const json daily = a.Daily();
  EXPECT_GE(daily.value("seconds", 0), 1);
  EXPECT_EQ(daily.value("streak", 0), 1);
  EXPECT_EQ(daily.value("place", 0), 1);
  ASSERT_EQ(daily["top"].size(), 1u);
  // The two defaults differ, so two missing values cannot pass as equal.
  EXPECT_EQ(daily["top"][0].value("seconds", 0), daily.value("seconds", -1));
  // The level's red packet opens over the board; closed, the daily panel shows.
  a.ClearOverlays();
  const json title = a.Find(kPanel + std::string("/Panel/Title"));
  EXPECT_EQ(title.value("text", ""), "Daily puzzle solved!");
  a.Screenshot("daily-ranking.png", dir.Path());

  // The statistics count the board, from the home screen.
  ASSERT_TRUE(a.Click(kPanel + std::string("/Panel/CloseButton")));
  const std::string stats = "GameScene/Screens/Home/StatsButton";
  a.ClearOverlays();
  const std::string claim = "GameScene/Popups/CompletePopup/Panel/ClaimButton";
  // The popup may or may not be open here, so its button is clicked if it is active and otherwise
  // passed over.
  if (a.Active(claim)) ASSERT_TRUE(a.Click(claim));
  // Goes back at most three times and stops at the home screen; the assertion after the loop
  // decides whether it got there.
  for (int i = 0; i < 3 && a.Board()["screen"] != "home"; ++i) {
    if (a.Active("GameScene/TopBar/BackButton")) ASSERT_TRUE(a.Click("GameScene/TopBar/BackButton"));
    (void)a.Until([&] { return a.Board()["screenAnimating"] == false; });
    a.ClearOverlays();
  }
  ASSERT_EQ(a.Board()["screen"], "home");
  ASSERT_TRUE(a.Active(stats));
  const json figures = a.Game().Client().State()["state"]["stats"];
  EXPECT_EQ(figures.value("boards", 0), 1) << figures.dump();
  EXPECT_EQ(figures.value("words", 0), static_cast<int>(placements.size()));
  a.ClearOverlays();
  // Clicked through the client, not Player::Click, because the hit must be this very button; an
  // overlay lying on top would take the click and fail the next line.
  const json hit = a.Game().Client().Click(stats);
  ASSERT_EQ(hit.value("hit", ""), stats) << hit.dump();
  ASSERT_TRUE(a.Until([&] { return a.Find("GameScene/Popups/StatsPanel/Panel/Title").value("text", "") == "Statistics"; }));
  (void)a.Game().Client().Frames(20);
  a.Screenshot("statistics.png", dir.Path());

  // Settings: colour help on, then a board's found words carry patterned bars.
  ASSERT_TRUE(a.Click("GameScene/Popups/StatsPanel/Panel/CloseButton"));
  (void)a.Game().Client().Frames(20);
  ASSERT_TRUE(a.Click("GameScene/Screens/Home/SettingsButton"));
  const std::string colour = "GameScene/Popups/SettingsPanel/Panel/ColourButton";
  // Off is seen first, so the On below is known to come from this click.
  ASSERT_TRUE(a.Until([&] { return a.Find(colour + "/Face/label").value("text", "") == "Off"; }));
  ASSERT_TRUE(a.Click(colour));
  ASSERT_TRUE(a.Until([&] { return a.Find(colour + "/Face/label").value("text", "") == "On"; }));
  (void)a.Game().Client().Frames(20);
  a.Screenshot("settings.png", dir.Path());
  ASSERT_TRUE(a.Click("GameScene/Popups/SettingsPanel/Panel/CloseButton"));
  (void)a.Game().Client().Frames(20);
  ASSERT_TRUE(a.Click("GameScene/Screens/Home/StartButton"));
  (void)a.Game().Client().Frames(60);
  ASSERT_TRUE(a.Click("GameScene/Screens/Main/Scroll/Content/category_0/ItemUI"));
  ASSERT_TRUE(a.Until([&] {
    const json board = a.Board();
    return board["boardState"] == "BoardActive" && board["screenAnimating"] == false;
  }));
  const json casual = a.Board()["board"]["placements"];
  // Four words at most, so a longer board is still unfinished when its word list is tapped.
  for (std::size_t i = 0; i < 4 && i < casual.size(); ++i) {
    const json reply = a.Game().Client().Command(
        {{"cmd", "drag"}, {"from", casual[i]["startPoint"]}, {"to", casual[i]["endPoint"]}, {"steps", 6}});
    ASSERT_TRUE(reply.value("ok", false)) << reply.dump();
    (void)a.Game().Client().Frames(2);
  }
  (void)a.Game().Client().Frames(30);
  a.Screenshot("colour-help.png", dir.Path());

  // A tap on a found word of the list shows its meaning.
  std::string upper = casual[0]["word"];
  // The list is searched for the word in capitals. The cast to unsigned char matters, as toupper
  // is undefined for negative values.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const json tree = a.Game().Client().Command({{"cmd", "tree"}, {"path", "GameScene/Screens/Game/Words"}});
  // Entries share one name: tapped where the word is written.
  json spot;
  for (const auto& o : tree["objects"])
    if (o.value("name", "") == "word_text" && o.value("text", "") == upper) spot = o["rect"];
  ASSERT_TRUE(spot.is_array()) << upper;
  // The rect is x, y, width, height, and the tap goes to its centre: [100, 400, 80, 20] gives
  // (140, 410).
  const float x = spot[0].get<float>() + spot[2].get<float>() / 2, y = spot[1].get<float>() + spot[3].get<float>() / 2;
  const json tap = a.Game().Client().Command({{"cmd", "click"}, {"x", x}, {"y", y}});
  ASSERT_NE(tap.value("hit", "").find("WordListItem"), std::string::npos) << tap.dump();
  const std::string meaning = "GameScene/Popups/MeaningPanel/Panel/";
  ASSERT_TRUE(a.Until([&] { return a.Find(meaning + "Title").value("text", "") == upper; }, 40))
      << tap.dump();
  EXPECT_FALSE(a.Find(meaning + "Body").value("text", "").empty());
  // The first word of the board must have a real meaning; the stock sentence for unknown words
  // would pass the check for an empty text.
  EXPECT_NE(a.Find(meaning + "Body").value("text", ""), "No meaning is known for this word.") << upper;
  (void)a.Game().Client().Frames(20);
  a.Screenshot("meaning.png", dir.Path());

  // B has not solved it: started, not ranked.
  ASSERT_TRUE(b.Until([&] { return b.Daily().value("state", "") == "started"; })) << b.Daily().dump();
  EXPECT_EQ(a.Game().Quit(), 0);
  EXPECT_EQ(b.Game().Quit(), 0);
}

}  // namespace
