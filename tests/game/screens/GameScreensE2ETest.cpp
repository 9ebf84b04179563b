// End-to-end: the headless game driven through the automation port the way
// a player would, with clicks on the screens' buttons and drags across the
// grid at the cells the state reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/support/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

constexpr const char* kHome = "GameScene/Screens/Home";
constexpr const char* kStart = "GameScene/Screens/Home/StartButton";
constexpr const char* kCategory0 = "GameScene/Screens/Main/Scroll/Content/category_0";
constexpr const char* kContinue = "GameScene/Screens/Main/Scroll/Content/ContinueContent/Card/ContinueButton";
constexpr const char* kClaim = "GameScene/Popups/CompletePopup/Panel/ClaimButton";
constexpr const char* kSixTimes = "GameScene/Popups/CompletePopup/Panel/VideoButton";
constexpr const char* kSixTimesLoading = "GameScene/Popups/CompletePopup/Panel/VideoLoading";
constexpr const char* kReviveVideo = "GameScene/Popups/TimeUpPopup/Panel/ContinueButton";
constexpr const char* kHint = "GameScene/Screens/Game/Powerups/Hint";
constexpr const char* kDelay = "GameScene/Screens/Game/Powerups/Delay";
constexpr const char* kFreeCoins = "GameScene/Screens/Game/Powerups/WatchAds";
constexpr const char* kShopClose = "GameScene/Popups/Shop/Panel/CloseButton";
constexpr const char* kFinishOk = "GameScene/Popups/FinishWatchAdsPopup/Panel/OkButton";
constexpr const char* kBack = "GameScene/TopBar/BackButton";
constexpr const char* kQuit = "GameScene/Popups/QuitPopup/Panel/QuitButton";

class GameScreensE2ETest : public ::testing::Test {
 protected:
  // Starts the game with the stand-in ad outcome and frames of `stepMs`.
  void Launch(const std::string& outcome, int stepMs, const std::string& dataDir = "") {
    const std::string config = m_config / "client.json";
    std::ofstream(config)
        << json{{"game", {{"seed", 5}}}, {"ads", {{"standin", {{"outcome", outcome}}}}}}.dump();
    m_stepMs = stepMs;
    std::vector<std::string> args{"--config", config, "--fixed-step-ms", std::to_string(stepMs)};
    if (!dataDir.empty()) args.insert(args.end(), {"--data-dir", dataDir});
    m_game = std::make_unique<wstest::GameProcess>();
    ASSERT_TRUE(m_game->Start(args)) << m_game->Error();
    ASSERT_TRUE(m_game->AnswerDailyCoins(wstest::GameProcess::DailyCoins::Close, 1000 / stepMs + 8)) << m_game->Error();
    Frames(3);
    ASSERT_EQ(Game()["screen"], "home") << m_game->Log();
  }

  json Command(const json& command) {
    json reply = m_game->Client().Command(command);
    EXPECT_TRUE(reply.value("ok", false)) << command.dump() << " -> " << reply.dump();
    return reply;
  }
  void Frames(int n) { Command({{"cmd", "frames"}, {"n", n}}); }
  void FramesFor(double seconds) { Frames(std::max(1, static_cast<int>(seconds * 1000.0 / m_stepMs + 0.5))); }
  json Game() { return Command({{"cmd", "state"}})["state"]["game"]; }
  // Clicks an object and lets the slide or popup animation settle.
  void Click(const std::string& path, int settleFrames = 30) {
    json reply = Command({{"cmd", "click"}, {"path", path}});
    EXPECT_EQ(reply.value("hit", json()).is_null(), false) << path << " was not hit";
    Frames(settleFrames);
  }
  // Frames until the game state satisfies `done` (board generation runs on
  // a worker thread); false after `limit` frames.
  bool FramesUntil(const std::function<bool(const json&)>& done, int limit = 600) {
    for (int i = 0; i < limit; i += 5) {
      if (done(Game())) return true;
      Frames(5);
    }
    return done(Game());
  }
  bool WaitForBoard() {
    return FramesUntil(
        [](const json& g) { return g["boardState"] == "BoardActive" && !g["board"].is_null(); });
  }
  void StartFirstCategory() {
    Click(kStart);
    ASSERT_EQ(Game()["screen"], "main");
    // The list entries rise into place for about 0.6 s.
    FramesFor(1.0);
    Click(kCategory0);
    ASSERT_EQ(Game()["screen"], "game");
    ASSERT_EQ(Game()["categoryIndex"], 0);
    ASSERT_TRUE(WaitForBoard()) << Game().dump();
  }
  // Drags across `count` words not found yet (all when negative).
  void FindWords(int count) {
    const json game = Game();
    std::set<std::string> found(game["foundWords"].begin(), game["foundWords"].end());
    for (const json& p : game["board"]["placements"]) {
      if (count == 0) break;
      if (found.count(p["word"].get<std::string>()) != 0) continue;
      Command({{"cmd", "drag"}, {"from", p["startPoint"]}, {"to", p["endPoint"]}, {"steps", 6}});
      Frames(1);
      --count;
    }
  }

  wstest::TempDir m_config{"ws-screens-config"};
  std::unique_ptr<wstest::GameProcess> m_game;
  int m_stepMs = 16;
};

TEST_F(GameScreensE2ETest, FindingEveryWordCompletesTheBoardAndThePlainRewardStartsANewOne) {
  Launch("none", 16);
  StartFirstCategory();
  const json before = Game();
  const std::string category = before["category"];
  const int coins = before["coins"];

  FindWords(-1);
  Frames(30);
  const json done = Game();
  EXPECT_EQ(done["boardState"], "Completed");
  EXPECT_EQ(done["foundWords"].size(), done["board"]["words"].size());
  EXPECT_TRUE(done["popups"]["watchAdsPopup"]);
  const int reward = done["rewardCoin"];
  EXPECT_TRUE(reward == 2 || reward == 3) << reward;
  // No video ready: the placeholder stands where the x6 button would be, and
  // the plain claim is offered.
  EXPECT_EQ(Command({{"cmd", "find"}, {"path", kSixTimes}})["object"]["visible"], false);
  EXPECT_EQ(Command({{"cmd", "find"}, {"path", kSixTimesLoading}})["object"]["visible"], true);
  EXPECT_EQ(Command({{"cmd", "find"}, {"path", kClaim}})["object"]["visible"], true);

  Click(kClaim);
  ASSERT_TRUE(WaitForBoard()) << Game().dump();
  const json next = Game();
  EXPECT_EQ(next["coins"], coins + reward);
  EXPECT_EQ(next["category"], category);
  EXPECT_TRUE(next["foundWords"].empty());
  EXPECT_FALSE(next["popups"]["watchAdsPopup"]);
  EXPECT_EQ(next["screen"], "game");
}

TEST_F(GameScreensE2ETest, TimeUpThenReviveByVideoSetsTheClockToTheExtraTime) {
  Launch("complete", 500);
  StartFirstCategory();
  ASSERT_TRUE(Game()["timed"]) << "the default mode is the timed one";
  FindWords(1);
  ASSERT_TRUE(FramesUntil([](const json& g) { return g["boardState"] == "TimesUp"; }, 1200)) << Game().dump();
  Frames(2);
  EXPECT_TRUE(Game()["popups"]["timeupPopup"]);

  Click(kReviveVideo, 1);
  // The stand-in video plays for a few seconds, then reports completion.
  ASSERT_TRUE(FramesUntil([](const json& g) { return g["boardState"] == "BoardActive"; }, 200))
      << Game().dump();
  const json revived = Game();
  EXPECT_EQ(revived["boardState"], "BoardActive");
  EXPECT_FALSE(revived["popups"]["timeupPopup"]);
  EXPECT_FALSE(revived["isRevived"]);
  // The clock restarts at the extra time (60 s), not at the difficulty's start.
  EXPECT_LE(revived["timeLeft"].get<double>(), 60.0);
  EXPECT_GE(revived["timeLeft"].get<double>(), 56.0);
  EXPECT_EQ(revived["foundWords"].size(), 1u) << "the same board goes on";
}

TEST_F(GameScreensE2ETest, HintAndExtraTimeSpendCoinsOrOpenTheShop) {
  Launch("complete", 100);
  StartFirstCategory();
  ASSERT_EQ(Game()["coins"], 0);

  // Without coins: the shop opens and nothing is spent.
  Click(kHint, 5);
  json g = Game();
  EXPECT_TRUE(g["popups"]["shop"]);
  EXPECT_TRUE(g["hint"].is_null());
  Click(kShopClose, 5);
  Click(kDelay, 5);
  EXPECT_TRUE(Game()["popups"]["shop"]);
  Click(kShopClose, 5);
  EXPECT_FALSE(Game()["popups"]["shop"]);

  // The free-coins video pays the game screen's reward.
  Click(kFreeCoins, 1);
  ASSERT_TRUE(FramesUntil([](const json& g) { return g["coins"] != 0; }, 300)) << Game().dump();
  Frames(5);
  g = Game();
  EXPECT_EQ(g["coins"], 20);
  EXPECT_TRUE(g["popups"]["finishWatchAdsPopup"]);
  Click(kFinishOk, 5);
  EXPECT_FALSE(Game()["popups"]["finishWatchAdsPopup"]);

  // With coins: a hint marks a word still to find.
  Click(kHint, 5);
  g = Game();
  EXPECT_EQ(g["coins"], 10);
  ASSERT_TRUE(g["hint"].is_string());
  std::set<std::string> words;
  for (const json& p : g["board"]["placements"]) words.insert(p["word"].get<std::string>());
  EXPECT_EQ(words.count(g["hint"].get<std::string>()), 1u);

  // Extra time after the clock has run a while; capped at the start time.
  Frames(100);  // 10 s
  const double beforeDelay = Game()["timeLeft"];
  Click(kDelay, 1);
  g = Game();
  EXPECT_EQ(g["coins"], 0);
  EXPECT_GT(g["timeLeft"].get<double>(), beforeDelay + 9.0);
  EXPECT_FALSE(g["popups"]["shop"]);
}

TEST_F(GameScreensE2ETest, LeavingAndRestartingContinuesTheSameBoard) {
  wstest::TempDir data{"ws-screens-data"};
  Launch("none", 16, data.Path().string());
  StartFirstCategory();
  FindWords(2);
  const json before = Game();
  ASSERT_EQ(before["foundWords"].size(), 2u);

  // Back goes one step only: to the category screen, which offers to continue.
  Click(kBack);
  EXPECT_EQ(Game()["screen"], "main");
  EXPECT_EQ(m_game->Quit(), 0);

  Launch("none", 16, data.Path().string());
  Frames(5);
  const json after = Game();
  EXPECT_EQ(after["boardState"], "BoardActive");
  EXPECT_EQ(after["board"]["letters"], before["board"]["letters"]);
  EXPECT_EQ(after["foundWords"], before["foundWords"]);
  EXPECT_EQ(after["category"], before["category"]);

  Click(kStart);
  ASSERT_TRUE(Command({{"cmd", "find"}, {"path", kContinue}})["object"]["visible"]);
  Click(kContinue);
  const json resumed = Game();
  EXPECT_EQ(resumed["screen"], "game");
  EXPECT_EQ(resumed["foundWords"], before["foundWords"]) << "continuing does not restart the board";
}

// The back key as a player presses it: one screen at a time, then on the
// home screen a question before quitting; "Quit" saves the board.
TEST_F(GameScreensE2ETest, BackKeyStepsBackAndAsksBeforeQuitting) {
  wstest::TempDir data{"ws-screens-data"};
  Launch("none", 16, data.Path().string());
  StartFirstCategory();
  FindWords(2);
  const json before = Game();
  const auto back = [&] {
    Command({{"cmd", "key"}, {"key", "back"}});
    Frames(40);
  };
  const auto questionShown = [&] { return Command({{"cmd", "find"}, {"path", kQuit}})["object"]["visible"]; };
  back();
  EXPECT_EQ(Game()["screen"], "main");
  back();
  EXPECT_EQ(Game()["screen"], "home");
  EXPECT_EQ(questionShown(), false);
  back();
  EXPECT_EQ(Game()["screen"], "home");
  EXPECT_EQ(questionShown(), true);
  back();
  EXPECT_EQ(questionShown(), false) << "back closes the question";
  back();
  ASSERT_EQ(questionShown(), true);
  Command({{"cmd", "click"}, {"path", kQuit}});
  EXPECT_EQ(m_game->Process().Wait(std::chrono::seconds(10)), 0) << "Quit ends the game";

  Launch("none", 16, data.Path().string());
  Frames(5);
  const json after = Game();
  EXPECT_EQ(after["boardState"], "BoardActive");
  EXPECT_EQ(after["foundWords"], before["foundWords"]);
  EXPECT_EQ(after["board"]["letters"], before["board"]["letters"]);
}

}  // namespace
